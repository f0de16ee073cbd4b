#include "features/home/domain/dashboard_figures.h"

#include <algorithm>
#include <cmath>

#include "features/deadlines/domain/deadline_count.h"
#include "features/deadlines/domain/kosovo_calendar.h"
#include "features/firm/domain/periods.h"
#include "features/vat/domain/vat_return.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

constexpr int kDeadlinesShown = 4;
constexpr int kRecentShown = 6;
constexpr int kChartMonths = 6;

QDate firstOf(const QDate& day) { return QDate(day.year(), day.month(), 1); }

MonthFigures monthOf(const Balances& balances, const QDate& month) {
  const QDate from = firstOf(month);
  const QDate to = from.addMonths(1).addDays(-1);
  return MonthFigures{from, balances.classTotal(AccountClass::revenue, from, to),
                      balances.classTotal(AccountClass::expense, from, to)};
}

}  // namespace

DashboardFigures dashboardFigures(const DashboardInputs& in, const QDateTime& now) {
  const Company& company = in.books.company;
  const QDate today = now.date();
  const QDate thisMonth = firstOf(today);
  const QDate previousMonth = thisMonth.addMonths(-1);

  DashboardFigures figures;
  figures.accounting = company.has(CompanyModule::accounting);
  figures.vatRegistered = company.isVatRegistered;
  figures.corporate = company.filesCorporate();
  figures.pharmacy = company.isPharmacy();
  figures.ownerView = in.ownerView;
  figures.sefOnly = in.sefOnly;
  figures.fiscalTills = in.fiscalTills;
  const FilingFlags filings = filingFlags(company, in.books.employees, in.books.rents);
  figures.payroll = filings.payroll;
  figures.rent = filings.rent;

  figures.issues = ComplianceChecks::run(in.books, now);
  for (const ComplianceIssue& issue : figures.issues) {
    if (issue.severity == IssueSeverity::error) ++figures.errors;
    if (issue.severity == IssueSeverity::warning) ++figures.warnings;
  }

  const VatReturn vat = VatReturn::forMonth(in.books.invoices, previousMonth);
  figures.vatPayable = vat.payable();
  figures.vatPeriod = vat.periodLabel();
  const QString period = Periods::monthKey(previousMonth);
  const auto declaration = std::find_if(in.declarations.begin(), in.declarations.end(), [&](const Declaration& d) {
    return d.companyId == company.id && d.type == DeclarationType::tv && d.period == period;
  });
  figures.vatSubmitted = declaration != in.declarations.end() && declaration->status == DeclarationStatus::submitted;

  for (const FiscalCoupon& coupon : in.coupons) {
    if (coupon.issuedAt.date() != today) continue;
    ++figures.couponsToday;
    const QTime time = coupon.issuedAt.time();
    if (!figures.lastCoupon || time > *figures.lastCoupon) figures.lastCoupon = time;
  }

  for (int back = kChartMonths - 1; back >= 0; --back) figures.months << monthOf(in.balances, thisMonth.addMonths(-back));
  const MonthFigures current = figures.months.last();
  const MonthFigures previous = monthOf(in.balances, previousMonth);
  figures.revenue = current.revenue;
  figures.expenses = current.expenses;
  figures.result = cents(current.revenue - current.expenses);
  figures.revenueChange = monthChange(current.revenue, previous.revenue);
  figures.expensesChange = monthChange(current.expenses, previous.expenses, true);
  figures.resultChange =
      monthChange(current.revenue - current.expenses, previous.revenue - previous.expenses);

  for (const Invoice& invoice : in.books.invoices) {
    const bool sale = invoice.kind == InvoiceKind::sale;
    // What the ledger holds, whatever the status: payments of a cancelled
    // document stay posted.
    (sale ? figures.receivables : figures.payables) += invoice.ledgerOutstanding();
    // Delivery notes and pro formas were never owed: the ledger does not
    // post them.
    if (!isOpen(invoice.derivedStatus()) || !invoice.posts()) continue;
    if (sale) {
      ++figures.openSales;
      if (invoice.isOverdue(now)) ++figures.overdueSales;
    } else {
      ++figures.openPurchases;
    }
  }
  figures.receivables = cents(figures.receivables);
  figures.payables = cents(figures.payables);

  QList<Deadline> deadlines;
  for (const QDate& month : {thisMonth, thisMonth.addMonths(1)})
    deadlines << KosovoCalendar::forMonth(month, figures.payroll, figures.rent, figures.corporate,
                                          figures.vatRegistered);
  deadlines << agreementDeadlines(in.books.agreements);
  // Calendar days: a deadline stays for the whole of its day.
  deadlines.removeIf([&](const Deadline& deadline) { return deadline.date < today; });
  std::stable_sort(deadlines.begin(), deadlines.end(),
                   [](const Deadline& a, const Deadline& b) { return a.date < b.date; });
  figures.deadlines = deadlines.mid(0, kDeadlinesShown);

  QList<const Invoice*> newest;
  newest.reserve(in.books.invoices.size());
  for (const Invoice& invoice : in.books.invoices) newest << &invoice;
  const qsizetype shown = std::min<qsizetype>(kRecentShown, newest.size());
  std::partial_sort(newest.begin(), newest.begin() + shown, newest.end(),
                    [](const Invoice* a, const Invoice* b) { return a->date > b->date; });
  for (qsizetype i = 0; i < shown; ++i) figures.recentInvoices << *newest[i];

  double stock = 0;
  for (const Item& item : in.items) {
    if (item.isArchived || !item.tracksStock) continue;
    ++figures.trackedItems;
    stock += item.stock * item.purchasePrice;
    if (item.stock <= 0) ++figures.outOfStock;
  }
  figures.stockValue = cents(stock);

  figures.invoicesThisMonth = static_cast<int>(std::count_if(
      in.books.invoices.begin(), in.books.invoices.end(), [&](const Invoice& invoice) {
        return invoice.date.year() == today.year() && invoice.date.month() == today.month();
      }));
  return figures;
}

}  // namespace vt
