/*
 * Judges by the top-level window's width, so a narrow widget in a wide window is not compact.
 */
#include "platform/theme/responsive_context.h"

#include <QWidget>

namespace vt {

bool ResponsiveContext::isCompact(const QWidget* widget) { return isCompactWidth(widget->window()->width()); }

}  // namespace vt
