/*
 * Makes the benchmark's input from indices alone: remainders of the company, month and employee
 * numbers decide which records exist, so runs agree without a random generator. records() ties
 * everything to a fixed last month, liveRecords() takes that result and moves just the last month
 * to the one being closed today, and floorOf() makes the smallest useful pass over such an input.
 */
#include "office_board_records.h"

#include <QHash>

#include "features/firm/domain/periods.h"

namespace vt::bench {

ClosingBoardInput records() {
  ClosingBoardInput in;
  // Months count backwards from here: m = 0 is November 2026 and m = 23 is December 2024.
  const QDate last(2026, 11, 1);
  in.period = Periods::monthKey(last);
  for (int c = 0; c < kCompanies; ++c) {
    const QString id = QStringLiteral("company-%1").arg(c, 3, 10, QLatin1Char('0'));
    // 7919 shares no factor with 500, so the names are all different but out of order: company 1
    // is "Client 419", company 2 is "Client 338".
    in.companies << Company{.id = id, .name = QStringLiteral("Client %1").arg((c * 7919) % kCompanies),
                            .isVatRegistered = c % 3 != 0};
    for (int m = 0; m < kMonths; ++m) {
      const QDate month = last.addMonths(-m);
      const QString key = Periods::monthKey(month);
      // Both books are left out together in every fourth month, shifted by company: company 0
      // lacks them at m = 0, 4, 8 and so on.
      if ((c + m) % 4 != 0) {
        in.books << AtkBook{.companyId = id, .kind = BookKind::sales, .period = key};
        in.books << AtkBook{.companyId = id, .kind = BookKind::purchases, .period = key};
      }
      // The same remainder as isVatRegistered above, so the two must change together. The last
      // month is still a draft.
      if (c % 3 != 0) in.declarations << Declaration{.companyId = id, .type = DeclarationType::tv, .period = key,
                                                     .status = m > 0 ? DeclarationStatus::submitted : DeclarationStatus::draft};
      in.declarations << Declaration{.companyId = id, .type = DeclarationType::wm, .period = key,
                                     .status = DeclarationStatus::submitted};
      // Company 0 gets closings at m = 0, 5, 10, 15 and 20.
      if ((c + m) % 5 == 0) in.closings << PeriodClosing{.id = PeriodClosing::idFor(id, key), .companyId = id,
                                                         .period = key, .booksDone = true};
    }
  }
  for (int e = 0; e < kEmployees; ++e) {
    const QString company = in.companies[e % kCompanies].id;
    // Each company gets six employees. As 500 is a multiple of 10, inactivity falls on whole
    // companies: all six of company-000 are inactive, yet they have payslips too.
    in.employees << Employee{.id = QStringLiteral("e%1").arg(e), .companyId = company, .isActive = e % 10 != 0};
    for (int m = 0; m < kMonths; ++m) {
      const QDate month = last.addMonths(-m);
      in.payslips << Payslip{.companyId = company, .year = month.year(), .month = month.month()};
    }
  }
  return in;
}

int floorOf(const ClosingBoardInput& in) {
  QHash<QString, int> filed;
  // Starting every company at zero gives those without records an entry; the total then equals the
  // number of records in the other five lists.
  for (const Company& company : in.companies) filed.insert(company.id, 0);
  for (const AtkBook& book : in.books) ++filed[book.companyId];
  for (const PeriodClosing& closing : in.closings) ++filed[closing.companyId];
  for (const Declaration& declaration : in.declarations) ++filed[declaration.companyId];
  for (const Employee& employee : in.employees) ++filed[employee.companyId];
  for (const Payslip& payslip : in.payslips) ++filed[payslip.companyId];
  int total = 0;
  for (int count : filed) total += count;
  return total;
}

// The input of the live page: the month being closed today, so that the
// page's own month is the one the records fill.
ClosingBoardInput liveRecords() {
  ClosingBoardInput in = records();
  const QDate month = Periods::closingMonth(QDate::currentDate());
  const QString from = in.period;
  const QString to = Periods::monthKey(month);
  for (AtkBook& book : in.books)
    if (book.period == from) book.period = to;
  for (Declaration& declaration : in.declarations)
    if (declaration.period == from) declaration.period = to;
  for (PeriodClosing& closing : in.closings)
    if (closing.period == from) {
      // The id is derived from company and period, so it has to be made anew with the period.
      closing.id = PeriodClosing::idFor(closing.companyId, to);
      closing.period = to;
    }
  // Payslips carry year and month as numbers, not a key, so they are matched by date against the
  // same November 2026 as in records().
  for (Payslip& payslip : in.payslips)
    if (QDate(payslip.year, payslip.month, 1) == QDate(2026, 11, 1)) {
      payslip.year = month.year();
      payslip.month = month.month();
    }
  in.period = to;
  return in;
}

}  // namespace vt::bench
