/*
 * Turns dates into the text keys of months and quarters, reads month keys back, and derives from
 * today's date which month is being closed and by when.
 */
#include "features/firm/domain/periods.h"

#include <QRegularExpression>

namespace vt {

QString Periods::monthKey(const QDate& date) {
  return QStringLiteral("%1-%2").arg(date.year()).arg(date.month(), 2, 10, QLatin1Char('0'));
}

QString Periods::quarterKey(const QDate& date) {
  return QStringLiteral("%1-T%2").arg(date.year()).arg((date.month() - 1) / 3 + 1);
}

std::optional<QDate> Periods::parseMonth(const QString& key) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})$"));
  const QRegularExpressionMatch match = pattern.match(key);
  if (!match.hasMatch()) return std::nullopt;
  const int year = match.captured(1).toInt();
  const int month = match.captured(2).toInt();
  // Month 0 is the December before, 13 the January after, and so on.
  const int fromYear = month - 1;
  // Floors the division, because C++ rounds towards zero. For "2024-00" fromYear is -1, carry -1
  // and the month -1 + 12 + 1 = 12, of 2023.
  const int carry = fromYear >= 0 ? fromYear / 12 : -((11 - fromYear) / 12);
  const QDate first(year + carry, fromYear - carry * 12 + 1, 1);
  if (!first.isValid()) return std::nullopt;
  return first;
}

QDate Periods::closingMonth(const QDate& today) {
  return QDate(today.year(), today.month(), 1).addMonths(-1);
}

// On 5 April 2025 this gives 20 April, while closingMonth gives 1 March.
QDate Periods::closingDeadline(const QDate& today) { return QDate(today.year(), today.month(), 20); }

}  // namespace vt
