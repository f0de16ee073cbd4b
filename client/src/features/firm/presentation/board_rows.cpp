/*
 * Works out what the office board lists without touching a widget: the rows left by search and
 * stage, the wording and urgency of the deadline pill, and the deadlines of the coming week. Each
 * function depends on its arguments, with today passed in.
 */
#include "features/firm/presentation/board_rows.h"

#include <algorithm>

#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/firm/presentation/board_texts.h"
#include "platform/utils/date_format.h"

namespace vt {

namespace texts = board_texts;

QList<CompanyClosing> shownRows(const ClosingBoard& board, const QString& query,
                                const std::optional<ClosingStage>& stage) {
  const QString wanted = query.trimmed().toLower();
  QList<CompanyClosing> rows;
  for (const CompanyClosing& row : board.closings) {
    if (stage && row.stage != *stage) continue;
    if (!wanted.isEmpty() && !row.company.name.toLower().contains(wanted) && !row.company.nui.contains(wanted))
      continue;
    rows << row;
  }
  return rows;
}

// With the deadline on the 20th, the 17th gives 3 days left and urgent, the 16th gives 4 and not
// urgent, and the 22nd gives -2, shown as 2 days overdue.
DeadlinePill deadlinePill(const AppL10n& l10n, const QDate& today, const QDate& deadline) {
  const int days = static_cast<int>(today.daysTo(deadline));
  const QString head = texts::deadline.in(l10n) + formatDayMonth(deadline, l10n.localeName()) + QStringLiteral(" · ");
  const QString tail = days > 0    ? texts::daysLeft.of(l10n, days)
                       : days == 0 ? texts::dueToday.in(l10n)
                                   : texts::daysOverdue.of(l10n, -days);
  return {head + tail, days < 4};
}

QList<Deadline> weekDeadlines(const QDate& today, const QList<TaxAgreement>& agreements) {
  QList<Deadline> all = KosovoCalendar::forMonth(today, true, true, true, true);
  // Next month is needed near a month's end: on the 28th the week ahead reaches past the last day.
  all << KosovoCalendar::forMonth(QDate(today.year(), today.month(), 1).addMonths(1), true, true, true, true);
  all << agreementDeadlines(agreements);
  QList<Deadline> near;
  for (const Deadline& deadline : all) {
    const int days = deadline.daysLeft(today);
    if (days >= 0 && days <= 7) near << deadline;
  }
  // Stable, so on equal dates the tax calendar stays ahead of the agreements.
  std::stable_sort(near.begin(), near.end(), [](const Deadline& a, const Deadline& b) { return a.date < b.date; });
  return near.mid(0, 3);
}

}  // namespace vt
