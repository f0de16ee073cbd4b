#pragma once

#include "ui/max_width_box.h"

namespace vt {

// The content of a page: top-centred, no wider than `maxWidth`, with side
// margins of 16 on compact windows and 32 otherwise, and 24 above.
class PageBody : public MaxWidthBox {
  Q_OBJECT

 public:
  PageBody(QWidget* child, int maxWidth, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitMargins();
};

// Fills `page` with a frameless vertical scroll area over `content` in a
// PageBody no wider than `maxWidth`: the frame of a scrolling screen.
void setScrollingPage(QWidget* page, QWidget* content, int maxWidth);

}  // namespace vt
