#pragma once

#include <QWidget>
#include <functional>

namespace vt {

// The dimmed layer over a window while something modal stands over it: a
// child of the window, raised above the page, that follows the window's size
// and paints the theme's scrim. Being part of the window it needs no
// compositor. With `onPress` it takes the clicks meant for the page and
// calls it; without, clicks pass through it.
class WindowScrim : public QWidget {
 public:
  explicit WindowScrim(QWidget* window, std::function<void()> onPress = {});

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onPress_;
};

}  // namespace vt
