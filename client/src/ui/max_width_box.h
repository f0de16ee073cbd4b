#pragma once

#include <QMargins>
#include <QWidget>

namespace vt {

// Holds one child centred horizontally, as wide as the room allows but no
// wider than `maxWidth`, inside `margins`.
class MaxWidthBox : public QWidget {
  Q_OBJECT

 public:
  MaxWidthBox(QWidget* child, int maxWidth, QMargins margins = {}, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  void setMargins(QMargins margins);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();

  QWidget* child_;
  int maxWidth_;
  QMargins margins_;
};

}  // namespace vt
