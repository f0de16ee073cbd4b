/*
 * Draws a round top-bar button whose badge carries a number, and words the tooltip for that number
 * in the interface language. The count comes from the function handed to the constructor, which
 * reads through the bell's own watcher, so a change in what it read brings the bell back to
 * refresh(). That step stores the count, rewrites the tooltip and asks for a repaint; painting
 * only uses the stored number.
 */
#include "shell/deadline_bell.h"

#include <QPainter>

#include "features/deadlines/deadlines_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/plural.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"

namespace vt {

QString deadlineBellTooltip(const AppL10n& l10n, int count) {
  switch (l10n.appLanguage()) {
    case AppLanguage::sq:
      return plural(l10n.localeName(), count,
                    {.one = QStringLiteral("1 afat në 5 ditët e ardhshme"),
                     .other = QStringLiteral("%n afate në 5 ditët e ardhshme"),
                     .zero = QStringLiteral("Asnjë afat në ditët e ardhshme")});
    case AppLanguage::sr:
      // Serbian's singular form also serves numbers such as 21, so the number stays a placeholder
      // here instead of a fixed 1. The form for 2 to 4 is given in this language alone.
      return plural(l10n.localeName(), count,
                    {.one = QStringLiteral("%n rok u narednih 5 dana"),
                     .other = QStringLiteral("%n rokova u narednih 5 dana"),
                     .zero = QStringLiteral("Nema rokova u narednim danima"),
                     .few = QStringLiteral("%n roka u narednih 5 dana")});
    case AppLanguage::en:
      break;
  }
  return plural(l10n.localeName(), count,
                {.one = QStringLiteral("1 deadline in the next 5 days"),
                 .other = QStringLiteral("%n deadlines in the next 5 days"),
                 .zero = QStringLiteral("No deadline in the next days")});
}

DeadlineBell::DeadlineBell(ProviderContainer& container, AppRouter& router, std::function<int(Watcher&)> count,
                           QWidget* parent)
    : QAbstractButton(parent), watcher_(container, [this] { refresh(); }), countOf_(std::move(count)) {
  setObjectName(QStringLiteral("deadlineBell"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // The router is captured by reference and must outlive the bell.
  connect(this, &QAbstractButton::clicked, this, [&router] { router.goNamed(routes::deadlines); });
  refresh();
}

void DeadlineBell::refresh() {
  // Calling an empty std::function would throw, so a missing counter gives 0, which also hides the
  // badge.
  count_ = countOf_ ? countOf_(watcher_) : 0;
  setToolTip(deadlineBellTooltip(*watcher_.watch(appL10nProvider), count_));
  update();
}

void DeadlineBell::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.hover());
    painter.drawEllipse(QRectF(rect()));
  }
  const AppIcon bell{0xe7f5};
  bell.paint(painter, rect(), 20, colors.onSurfaceVariant);
  if (count_ == 0) return;
  QFont font = theme.text(TextRole::labelSmall).font;
  painter.setFont(font);
  const QString text = QString::number(count_);
  // Four pixels of room on either side of the digits, but never narrower than high: a digit 6 wide
  // gives 14, raised to 16, which the corner radius of 8 turns into a circle.
  const qreal badgeWidth = qMax<qreal>(16, painter.fontMetrics().horizontalAdvance(text) + 8);
  const QRectF badge(width() / 2.0 + 2, 4, badgeWidth, 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.error);
  painter.drawRoundedRect(badge, 8, 8);
  painter.setPen(colors.onError);
  painter.drawText(badge, Qt::AlignCenter, text);
}

}  // namespace vt
