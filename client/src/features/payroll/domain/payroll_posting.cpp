/*
 * Folds a month's payslips into one ledger entry. Five running totals are built over the list,
 * passed through postedAmount, and laid out as two debits, salary and employer contribution,
 * against three credits: what is owed to staff, to the tax office and to the pension fund. The
 * entry's id and sourceId come from the same year and month, so they move together.
 */
#include "features/payroll/domain/payroll_posting.h"

#include <stdexcept>

#include "features/ledger/domain/posted_amount.h"
#include "features/ledger/domain/posting_period.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt::posting {

JournalEntry forPayroll(const QList<Payslip>& payslips, const QString& companyId, const AccountMapping& map) {
  // Has to come before first() below, which needs a list that is not empty.
  if (payslips.isEmpty()) throw std::invalid_argument("a payroll entry needs at least one payslip");
  const int year = payslips.first().year;
  const int month = payslips.first().month;

  // A payslip's net is worked out from its gross in cents, so the gross is
  // taken in cents too; otherwise a salary stored with fractions of a cent
  // leaves the entry a cent out.
  double gross = 0.0;
  double employer = 0.0;
  double employee = 0.0;
  double tax = 0.0;
  double net = 0.0;
  for (const Payslip& payslip : payslips) {
    // Rounded per payslip before adding: two salaries of 500.004 give 1000.00 here, but 1000.01 if
    // rounded after the sum.
    gross = cents(gross + cents(payslip.gross + payslip.bonus));
    employer = cents(employer + payslip.pensionEmployer);
    employee = cents(employee + payslip.pensionEmployee);
    tax = cents(tax + payslip.incomeTax);
    net = cents(net + payslip.net);
  }
  gross = postedAmount(gross);
  employer = postedAmount(employer);
  employee = postedAmount(employee);
  tax = postedAmount(tax);
  net = postedAmount(net);

  // For one payslip with gross 1000, pension 50 from each side, tax 95 and net 855, the debits are
  // 1000 + 50 and the credits 855 + 95 + 100, so both sides come to 1050.
  return JournalEntry{
      .id = QStringLiteral("je-pay-") + yearMonth(year, month) + u'-' + companyId,
      .companyId = companyId,
      .date = endOfMonth(QDate(year, month, 1)),
      .description = QStringLiteral("Pagat ") + monthText(year, month),
      .lines =
          {
              debitLine(map.of(AccountPurpose::salaryExpense), gross, QStringLiteral("Pagat bruto")),
              debitLine(map.of(AccountPurpose::contributionExpense), employer,
                        QStringLiteral("Kontributi i punëdhënësit")),
              creditLine(map.of(AccountPurpose::payrollLiability), net, QStringLiteral("Neto për pagesë")),
              creditLine(map.of(AccountPurpose::payrollTax), tax, QStringLiteral("Tatimi në paga")),
              creditLine(map.of(AccountPurpose::contributions), cents(employee + employer),
                         QStringLiteral("Trusti 5 % + 5 %")),
          },
      .source = JournalSource::payroll,
      .sourceId = yearMonth(year, month),
      .number = 0,
  };
}

}  // namespace vt::posting
