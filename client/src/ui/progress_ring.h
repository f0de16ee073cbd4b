#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QVariantAnimation;

namespace vt {

// A spinning ring that says "working"; it spins only while visible. Without
// a colour it takes the primary colour of the look.
class ProgressRing : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressRing(int size = 28, QWidget* parent = nullptr);

  void setColor(QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QVariantAnimation* spin_ = nullptr;
  QColor colour_;
};

// Turns `button`'s icon into the same ring, `size` across, in the theme's
// colour for disabled text (a button working is not pressed again), for as
// long as the button lives.
void showRingIcon(QAbstractButton* button, int size);

}  // namespace vt
