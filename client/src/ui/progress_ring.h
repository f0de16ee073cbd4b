#pragma once

#include <QColor>
#include <QWidget>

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

}  // namespace vt
