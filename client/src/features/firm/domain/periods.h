#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vt {

// The keys that name a month (2024-03) or a quarter (2024-T2) in books,
// declarations and closings, and the month the office is closing.
struct Periods {
  static QString monthKey(const QDate& date);
  static QString quarterKey(const QDate& date);
  // The first day of the keyed month. The whole text must be four digits,
  // "-" and two digits; the month rolls over the year, so "2024-13" is
  // January 2025 and "2024-00" December 2023.
  static std::optional<QDate> parseMonth(const QString& key);
  // The first day of the month before `today`'s.
  static QDate closingMonth(const QDate& today);
  // The 20th of `today`'s month: when the closing month must be filed.
  static QDate closingDeadline(const QDate& today);
};

}  // namespace vt
