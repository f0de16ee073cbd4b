#pragma once

#include <QPainter>
#include <QWidget>

class QLabel;

namespace vt {

// Paints the logo into `area` at the scale of its shorter side, from its
// top-left corner. The logo has the same colours in both looks.
void paintBrandMark(QPainter& painter, const QRectF& area);

// The logo in a square of side `size`.
class BrandMark : public QWidget {
  Q_OBJECT

 public:
  explicit BrandMark(qreal size, QWidget* parent = nullptr);

  void setMarkSize(qreal size);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal size_;
};

// The logo with the product word beside it, as narrow as its content; `light`
// writes the word in white for dark backgrounds.
class BrandLockup : public QWidget {
  Q_OBJECT

 public:
  BrandLockup(qreal size, bool light, QWidget* parent = nullptr);

  // Changes the size (frames change it at their narrow breakpoint).
  void setLockupSize(qreal size);

 private:
  BrandMark* mark_ = nullptr;
  QLabel* word_ = nullptr;
  qreal size_ = 0;
};

}  // namespace vt
