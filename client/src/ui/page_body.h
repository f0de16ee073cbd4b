#pragma once

#include "ui/max_width_box.h"

namespace vt {

// The room a page keeps below its content for the round button that the shell
// keeps in the page area's bottom-right corner (at most 56 high, 16 to 24 from
// the edges): a page scrolled to its end shows its last figures above it.
inline constexpr int kCornerButtonRoom = 80;

// The content of a page: top-centred, no wider than `maxWidth`, with side
// margins of 16 on compact windows and 32 otherwise, 24 above and the corner
// button's room below.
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
