#pragma once

#include <QDate>
#include <QList>

#include "features/deadlines/domain/deadline.h"

namespace vt {

class AppL10n;

// The tax office's filings and payments due in one month for a company.
struct KosovoCalendar {
  // The deadlines in the month of `month` (its day does not matter), by due
  // date, each moved off a weekend to the Monday after. The quarterly
  // advance and the annual return come in their months whatever the flags;
  // `corporate` picks their form. Their titles are Albanian.
  static QList<Deadline> forMonth(const QDate& month, bool payroll, bool rent, bool corporate, bool vat);

  // A deadline's title in the window's language: the calendar's filings by
  // their code; any other deadline (an agreement's instalment) keeps the
  // title it carries.
  static QString title(const Deadline& deadline, const AppL10n& l10n);
};

}  // namespace vt
