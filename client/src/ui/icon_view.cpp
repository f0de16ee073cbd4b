/*
 * Paints an icon in a widget of fixed square size; the setters only store a value and ask for a
 * repaint, which then picks the colour.
 */
#include "ui/icon_view.h"

#include <QPainter>

#include "platform/theme/app_theme.h"

namespace vt {

IconView::IconView(AppIcon icon, int size, QWidget* parent) : QWidget(parent), icon_(icon), size_(size) {
  setFixedSize(size, size);
}

void IconView::setIcon(AppIcon icon) {
  icon_ = icon;
  update();
}

void IconView::setColor(std::optional<QColor> colour) {
  colour_ = std::move(colour);
  update();
}

void IconView::setThemeColour(ThemeColour colour) {
  themeColour_ = std::move(colour);
  update();
}

void IconView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const AppTheme& theme = AppTheme::of(this);
  // A set `colour_` wins over `themeColour_`, which wins over the muted colour.
  icon_.paint(painter, rect(), size_, colour_ ? *colour_ : themeColour_ ? themeColour_(theme) : theme.muted());
}

}  // namespace vt
