#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace vt {

// The surface that groups content: the lowest surface container with a
// 1-pixel border (the outline colour unless given), corners rounded at 16,
// the child inside an inner margin. With a tap callback the whole card
// responds to the pointer and the keyboard, with a ripple clipped to it.
class AppCard : public QWidget {
  Q_OBJECT

 public:
  explicit AppCard(QWidget* child = nullptr, QMargins padding = {16, 16, 16, 16}, QWidget* parent = nullptr);

  // Replaces the child (the previous one is deleted).
  void setChild(QWidget* child);
  QWidget* child() const { return child_; }
  void setPadding(QMargins padding);
  void setOnTap(std::function<void()> onTap);
  void setBorderColor(std::optional<QColor> colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void startRipple(QPointF centre);

  QWidget* child_ = nullptr;
  std::function<void()> onTap_;
  std::optional<QColor> borderColor_;
  bool hovered_ = false;
  QPointF rippleCentre_;
  QVariantAnimation* ripple_ = nullptr;
};

// The card's shape, for views that draw a card of their own.
void paintCardSurface(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& border, qreal radius);

}  // namespace vt
