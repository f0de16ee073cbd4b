/*
 * Computes the month-end board by joining stored closing marks with the evidence found in books,
 * payslips, staff and declarations. `build` first indexes each input by company, then makes one
 * row per company, settles its needs and done flags, derives a stage from them and finally sorts
 * by name. Evidence for a company outside the input list is ignored. The remaining methods are
 * totals over the finished rows.
 */
#include "features/firm/domain/closing_board.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "features/firm/domain/periods.h"

namespace vt {
namespace {

template <class Pred>
int countRows(const QList<CompanyClosing>& rows, Pred pred) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), pred));
}

}  // namespace

int CompanyClosing::steps() const { return 2 + (vatNeeded ? 1 : 0) + (payrollNeeded ? 1 : 0); }

// VAT and payroll are gated by the same flags that steps() uses, so done can never exceed steps
// and isComplete may compare the two for equality.
int CompanyClosing::done() const {
  return (booksDone ? 1 : 0) + (vatNeeded && vatDone ? 1 : 0) + (payrollNeeded && payrollDone ? 1 : 0) +
         (submittedDone ? 1 : 0);
}

ClosingBoard ClosingBoard::build(const ClosingBoardInput& in) {
  // A period that does not parse only leaves payslips out, as they carry year and month numbers;
  // the other inputs are matched on the period's text.
  const std::optional<QDate> month = Periods::parseMonth(in.period);

  QHash<QString, PeriodClosing> records;
  // If a company has two records for the period, the later one in the list replaces the earlier.
  for (const PeriodClosing& record : in.closings)
    if (record.period == in.period) records.insert(record.companyId, record);

  // Index the evidence once, so the board stays linear in its inputs.
  QSet<QString> activeStaff;
  for (const Employee& employee : in.employees)
    if (employee.isActive) activeStaff.insert(employee.companyId);
  QSet<QString> withBooks;
  for (const AtkBook& book : in.books)
    if (book.period == in.period) withBooks.insert(book.companyId);
  QSet<QString> withPayslips;
  if (month)
    for (const Payslip& payslip : in.payslips)
      if (payslip.year == month->year() && payslip.month == month->month()) withPayslips.insert(payslip.companyId);
  // What one company has declared for the period. allSubmitted starts true so that it can be
  // narrowed with "and"; on its own it would also be true for a company with no declarations,
  // which is why `any` is kept beside it.
  struct Filed {
    bool tv = false;
    bool wm = false;
    bool any = false;
    bool allSubmitted = true;
  };
  QHash<QString, Filed> filed;
  for (const Declaration& declaration : in.declarations) {
    if (declaration.period != in.period) continue;
    // The index operator creates a fresh entry on first use. A submitted TV and an unsubmitted WM
    // leave tv, wm and any true but allSubmitted false.
    Filed& each = filed[declaration.companyId];
    each.any = true;
    each.tv = each.tv || declaration.type == DeclarationType::tv;
    each.wm = each.wm || declaration.type == DeclarationType::wm;
    each.allSubmitted = each.allSubmitted && declaration.status == DeclarationStatus::submitted;
  }

  ClosingBoard board;
  board.closings.reserve(in.companies.size());
  for (const Company& company : in.companies) {
    CompanyClosing row{.company = company, .period = in.period};
    const auto found = records.constFind(company.id);
    if (found != records.constEnd()) row.record = *found;
    // A company without a record works from a default PeriodClosing, which spares the lines below
    // a second case; row.record stays empty, so the difference is still visible.
    const PeriodClosing mark = row.record.value_or(PeriodClosing{});
    const Filed declared = filed.value(company.id);
    row.payrollNeeded = activeStaff.contains(company.id);
    row.vatNeeded = company.isVatRegistered;
    // A step is done by mark or by evidence, so a false mark does not hide evidence. A TV or WM
    // declaration counts for its step whatever its status; only submittedDone looks at that.
    row.booksDone = mark.booksDone || withBooks.contains(company.id);
    row.vatDone = mark.vatDone || declared.tv;
    row.payrollDone = mark.payrollDone || declared.wm || withPayslips.contains(company.id);
    row.submittedDone = mark.submittedDone || (declared.any && declared.allSubmitted);
    // A stored stage wins over anything the flags would suggest.
    if (mark.stage) {
      row.stage = *mark.stage;
    } else {
      // Submission is left out of both counts, and done() relies on the flags set above. With VAT
      // but no payroll, required is 2: books alone give 1 and review, books and VAT give 2 and
      // ready, or submitted once submission is done too. Submission alone gives 1 - 1 = 0, which
      // stays processing.
      const int required = 1 + (row.vatNeeded ? 1 : 0) + (row.payrollNeeded ? 1 : 0);
      const int requiredDone = row.done() - (row.submittedDone ? 1 : 0);
      row.stage = requiredDone == required ? (row.submittedDone ? ClosingStage::submitted : ClosingStage::ready)
                  : requiredDone > 0       ? ClosingStage::review
                                           : ClosingStage::processing;
    }
    board.closings << row;
  }
  // Companies with equal names keep their input order. The comparison is by character code, so
  // "Zeta" comes before "alfa".
  std::stable_sort(board.closings.begin(), board.closings.end(),
                   [](const CompanyClosing& a, const CompanyClosing& b) {
                     return QString::compare(a.company.name, b.company.name, Qt::CaseSensitive) < 0;
                   });
  return board;
}

int ClosingBoard::steps() const {
  int sum = 0;
  for (const CompanyClosing& row : closings) sum += row.steps();
  return sum;
}

int ClosingBoard::done() const {
  int sum = 0;
  for (const CompanyClosing& row : closings) sum += row.done();
  return sum;
}

// Weighs companies by their steps instead of averaging them: 1 of 2 and 3 of 4 give 4 / 6, about
// 0.67.
double ClosingBoard::fraction() const {
  const int all = steps();
  return all == 0 ? 0.0 : static_cast<double>(done()) / all;
}

int ClosingBoard::booksDone() const { return countRows(closings, [](const auto& r) { return r.booksDone; }); }
int ClosingBoard::vatNeeded() const { return countRows(closings, [](const auto& r) { return r.vatNeeded; }); }
// Counts only rows that need VAT, so the figure cannot exceed vatNeeded() even when a company
// without VAT has the flag set.
int ClosingBoard::vatDone() const {
  return countRows(closings, [](const auto& r) { return r.vatNeeded && r.vatDone; });
}
int ClosingBoard::payrollNeeded() const { return countRows(closings, [](const auto& r) { return r.payrollNeeded; }); }
int ClosingBoard::payrollDone() const {
  return countRows(closings, [](const auto& r) { return r.payrollNeeded && r.payrollDone; });
}
int ClosingBoard::submittedDone() const { return countRows(closings, [](const auto& r) { return r.submittedDone; }); }

// The rows keep the board's name order.
QList<CompanyClosing> ClosingBoard::inStage(ClosingStage stage) const {
  QList<CompanyClosing> rows;
  for (const CompanyClosing& row : closings)
    if (row.stage == stage) rows << row;
  return rows;
}

}  // namespace vt
