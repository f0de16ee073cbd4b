#pragma once

#include <QDate>

namespace vt {

// A reporting range of whole days, both ends included. Callers build it; no
// check that `from` is not after `to` is made.
struct Period {
  QDate from{};
  QDate to{};

  // The comparison range of the same length that ends the day before `from`:
  // as many whole months before when the range is whole months, else as many
  // days.
  Period previous() const;
  // The day before `from`, where the comparison column of a balance sheet
  // stands.
  QDate dayBefore() const { return from.addDays(-1); }
  bool contains(const QDate& day) const { return day >= from && day <= to; }

  // 1 January to 31 December of `year`.
  static Period ofYear(int year);
  // The calendar quarter that holds `month` (1 to 12) of `year`.
  static Period ofQuarter(int year, int month);
  // The calendar month.
  static Period ofMonth(int year, int month);

  bool operator==(const Period&) const = default;
};

}  // namespace vt
