#pragma once

#include <QScrollArea>
#include <functional>

namespace vt {

// A scrolling area that shows its content at a scale between a lower and an
// upper limit: Ctrl with the wheel or a pinch zooms, dragging pans. The
// content is resized to its fitted size times the scale; the fitted size
// comes from `fit`, given the viewport's size.
class ZoomPanView : public QScrollArea {
  Q_OBJECT
 public:
  ZoomPanView(QWidget* content, std::function<QSize(QSize viewport)> fit, qreal minScale, qreal maxScale,
              QWidget* parent = nullptr);

  qreal scale() const { return scale_; }
  // Clamped to the limits.
  void setScale(qreal scale);
  qreal minScale() const { return minScale_; }
  qreal maxScale() const { return maxScale_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void refit();

  std::function<QSize(QSize)> fit_;
  qreal minScale_;
  qreal maxScale_;
  qreal scale_ = 1;
  QPoint dragFrom_;
  bool dragging_ = false;
};

}  // namespace vt
