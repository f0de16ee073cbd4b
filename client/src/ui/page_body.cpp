#include "ui/page_body.h"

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
  setMargins(QMargins(side, 24, side, 0));
}

}  // namespace vt
