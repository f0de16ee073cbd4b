/*
 * Paints a round button whose chevron and tooltip follow a collapsed state held outside the
 * widget. A click only toggles that state through its notifier and changes nothing here; refresh,
 * the watcher's callback, reads the state and the language and asks for a repaint.
 */
#include "ui/rail_toggle.h"

#include <QPainter>

#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/preferences/rail_state.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"

namespace vt {

RailToggle::RailToggle(ProviderContainer& container, QWidget* parent)
    : QAbstractButton(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("railToggle"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  // paintEvent tints the circle under the mouse; this attribute makes entering and leaving cause a
  // repaint.
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this,
          [this] { watcher_.container().notifier(railCollapsedProvider).toggle(); });
  refresh();
}

void RailToggle::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  collapsed_ = watcher_.watch(railCollapsedProvider);
  setToolTip(collapsed_ ? tr3(l10n, "Expand menu", "Hap menynë", "Raširi meni")
                        : tr3(l10n, "Collapse menu", "Mbyll menynë", "Skupi meni"));
  update();
}

void RailToggle::paintEvent(QPaintEvent*) {
  const ColorScheme& colors = AppTheme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.outlineVariant, 1));
  painter.setBrush(colors.surfaceContainerHigh);
  // Drawn in by half a pixel, the 1-pixel outline stays whole inside the widget: at 26 pixels the
  // circle runs from 0.5 to 25.5.
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  if (underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::of(this).hover());
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  const AppIcon chevron{collapsed_ ? char16_t(0xe5cc) : char16_t(0xe5cb)};
  chevron.paint(painter, rect(), 18, colors.onSurfaceVariant);
}

}  // namespace vt
