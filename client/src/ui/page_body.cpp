/*
 * Gives a page's content margins that follow the compact state, checked again on each resize, and
 * can put that content into a scroll area filling the page.
 */
#include "ui/page_body.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/theme/responsive_context.h"

namespace vt {

PageBody::PageBody(QWidget* child, int maxWidth, QWidget* parent) : MaxWidthBox(child, maxWidth, {}, parent) {
  setObjectName(QStringLiteral("pageBody"));
  fitMargins();
}

void PageBody::resizeEvent(QResizeEvent* event) {
  fitMargins();
  MaxWidthBox::resizeEvent(event);
}

void PageBody::fitMargins() {
  const int side = ResponsiveContext::isCompact(this) ? 16 : 32;
  setMargins(QMargins(side, 24, side, kCornerButtonRoom));
}

void setScrollingPage(QWidget* page, QWidget* content, int maxWidth) {
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Made without a parent because setWidget takes ownership. As the area is resizable, the body
  // follows the viewport's width.
  scroll->setWidget(new PageBody(content, maxWidth));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

}  // namespace vt
