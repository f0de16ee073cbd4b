/*
 * Turns the distance between a due date and `today` into a short text with a colour role. Both
 * status functions test the finished case first, so a ticked deadline or a paid instalment never
 * reads as overdue.
 */
#include "features/deadlines/presentation/deadline_status.h"

#include "features/deadlines/presentation/deadlines_view_texts.h"
#include "platform/utils/date_format.h"

namespace vt {

namespace texts = deadlines_view_texts;

DeadlineStatus calendarStatus(const AppL10n& l10n, const Deadline& deadline, bool ticked, const QDate& today) {
  if (ticked) return {QStringLiteral("✓"), StatusTone::done};
  const int days = deadline.daysLeft(today);
  if (days < 0) return {texts::daysOverdue.of(l10n, -days), StatusTone::error};
  if (days == 0) return {texts::dueToday.in(l10n), StatusTone::error};
  // With 6 days left the text is muted; from 5 down to 1 it takes the normal tone.
  return {texts::daysLeft.of(l10n, days), days > 5 ? StatusTone::muted : StatusTone::normal};
}

DeadlineStatus instalmentStatus(const AppL10n& l10n, const Instalment& instalment, const QDate& today) {
  if (instalment.paidOn)
    return {texts::paid.in(l10n) + QLatin1Char(' ') + formatDate(*instalment.paidOn), StatusTone::done};
  const int days = static_cast<int>(today.daysTo(instalment.due));
  // Unlike a calendar deadline, an instalment due today keeps the normal tone and turns to the
  // error one a day later.
  if (days == 0) return {texts::dueToday.in(l10n), StatusTone::normal};
  if (days < 0) return {texts::daysOverdue.of(l10n, -days), StatusTone::error};
  return {texts::daysLeft.of(l10n, days), days > 5 ? StatusTone::muted : StatusTone::normal};
}

QString toneName(StatusTone tone) {
  switch (tone) {
    case StatusTone::done: return QStringLiteral("done");
    case StatusTone::error: return QStringLiteral("error");
    case StatusTone::muted: return QStringLiteral("muted");
    case StatusTone::normal: break;
  }
  return {};
}

// Two decimals are always printed first, so the zeros cut are decimals: 20 gives "20.00", then
// "20.", then "20", while 12.5 gives "12.50", then "12.5".
QString percentText(double percent) {
  QString text = QString::number(percent, 'f', 2);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

}  // namespace vt
