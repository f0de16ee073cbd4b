/*
 * Draws the round button that collapses and expands the menu rail, and the brand tile that carries
 * it. A click changes only railCollapsedProvider; the watcher then calls refresh, which copies the
 * state into collapsed_ for the tooltip and the next paint.
 */
#include "core/widgets/rail_toggle.h"

#include <QPainter>

#include "core/l10n/app_l10n_provider.h"
#include "core/l10n/inline_text.h"
#include "core/preferences/rail_state.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_icon.h"
#include "core/widgets/shell_rail.h"

namespace vt {

RailToggle::RailToggle(ProviderContainer& container, QWidget* parent)
    : QAbstractButton(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("railToggle"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // The click doesn't touch collapsed_, so the button also follows a change of the state made
  // elsewhere.
  connect(this, &QAbstractButton::clicked, this,
          [this] { watcher_.container().notifier(railCollapsedProvider).toggle(); });
  // The first call sets the tooltip and makes the first watches, without which no later change
  // would reach refresh.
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
  // Half a pixel of inset keeps the one-pixel outline inside the widget, where it isn't clipped.
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  if (underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::of(this).hover());
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  const AppIcon chevron{collapsed_ ? char16_t(0xe5cc) : char16_t(0xe5cb)};
  chevron.paint(painter, rect(), 18, colors.onSurfaceVariant);
}

RailTileWithToggle::RailTileWithToggle(ProviderContainer& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("railTileWithToggle"));
  setFixedSize(64, 44);
  auto* brand = new RailBrand(container, true, this);
  brand->move(7, (height() - brand->height()) / 2);
  // Created after the brand, so it is stacked above it where the two overlap.
  auto* toggle = new RailToggle(container, this);
  toggle->move(width() - 3 - toggle->width(), (height() - toggle->height()) / 2);
}

}  // namespace vt
