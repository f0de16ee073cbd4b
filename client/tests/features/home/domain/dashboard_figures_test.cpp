/*
 * Checks the numbers on the dashboard, computed by dashboardFigures() from a bundle of inputs and
 * a given moment. Small builders make balanced journal entries, invoices and a company with its
 * identifiers filled in; a test adds what it needs and compares the result. Because the moment is
 * an argument, the edges of months and days can be tested exactly. The comparison between two
 * months is tested separately through monthChange().
 */
#include "features/home/domain/dashboard_figures.h"

#include <gtest/gtest.h>

#include "features/ledger/domain/account_codes.h"

namespace vt::test {
namespace {

// The sign and `rising` follow the exact change, the number is rounded, and `good` depends on
// which direction is wanted.
TEST(MonthChangeTest, ComparesWithLastMonth) {
  struct Case {
    double current;
    double previous;
    bool lowerIsBetter;
    const char* text;
    bool rising;
    bool good;
  };
  // The change is divided by the size of the old value: from -200 to -100 is 100 / 200, or +50 %.
  // 998 against 1000 is -0.2 %, which rounds to 0 but keeps its minus and counts as falling. 965
  // gives -3.5 and is shown as -4. No change counts as rising and good in both directions.
  const Case cases[] = {
      {-100, -200, false, "+50 %", true, true},  {1100, 1000, true, "+10 %", true, false},
      {1000, 1000, false, "+0 %", true, true},   {1000, 1000, true, "+0 %", true, true},
      {998, 1000, false, "-0 %", false, false},  {1124, 1000, false, "+12 %", true, true},
      {965, 1000, false, "-4 %", false, false},  {900, 1000, true, "-10 %", false, true},
  };
  for (const Case& c : cases) {
    const MonthChange change = monthChange(c.current, c.previous, c.lowerIsBetter);
    EXPECT_EQ(change.text().toStdString(), c.text) << c.current << " vs " << c.previous;
    EXPECT_EQ(change.rising, c.rising) << c.current << " vs " << c.previous;
    EXPECT_EQ(change.good, c.good) << c.current << " vs " << c.previous;
  }
  // There is no percentage of zero, so it stays unset and the text is empty, which differs from
  // the "+0 %" of an unchanged month.
  EXPECT_FALSE(monthChange(500, 0).percent);
  EXPECT_TRUE(monthChange(500, 0).text().isEmpty());
}

// Debits the bank and credits the account with the same amount, so the entry balances.
JournalEntry booked(const QDate& day, const QString& account, double revenue) {
  return JournalEntry{.date = day,
                      .lines = {JournalLine{.account = accounts::kBank, .debit = revenue},
                                JournalLine{.account = account, .credit = revenue}}};
}

// One line at zero VAT makes the total equal `net`, which keeps the expected sums easy to follow.
Invoice invoice(InvoiceKind kind, const QString& number, const QDate& date, InvoiceStatus status, double net,
                const QDate& due = {}) {
  Invoice made{.id = number,
               .kind = kind,
               .number = number,
               .date = date,
               .dueDate = due,
               .status = status,
               .lines = {InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = VatRate::zero}}};
  // A paid invoice gets a payment for its full amount, so nothing of it remains open.
  if (status == InvoiceStatus::paid) made.payments = {Payment{.date = date, .amount = net}};
  return made;
}

// The id matters: declarations are matched against "c1".
DashboardInputs company() {
  DashboardInputs in;
  in.books.company = Company{.id = "c1", .name = "Dardania", .nui = "1", .fiscalNumber = "2", .vatNumber = "3"};
  return in;
}

TEST(DashboardFiguresTest, MonthsRunBackFromTheLastDayOfJanuary) {
  DashboardInputs in = company();
  // Placed on the edges of the six months from August to January: 1 August is the first day inside
  // and 31 July the last one outside, so its 7 appears nowhere. The day is the 31st, which
  // November and September lack, so stepping back must not skip a month.
  in.balances = Balances({booked(QDate(2026, 1, 31), accounts::kGoodsRevenue, 1000),
                          booked(QDate(2025, 12, 1), accounts::kGoodsRevenue, 800),
                          booked(QDate(2025, 8, 1), accounts::kGoodsRevenue, 5),
                          booked(QDate(2025, 7, 31), accounts::kGoodsRevenue, 7)});
  const DashboardFigures figures = dashboardFigures(in, QDateTime(QDate(2026, 1, 31), QTime(18, 0)));
  ASSERT_EQ(figures.months.size(), 6);
  EXPECT_EQ(figures.months.first(), (MonthFigures{QDate(2025, 8, 1), 5, 0}));
  EXPECT_EQ(figures.months[4], (MonthFigures{QDate(2025, 12, 1), 800, 0}));
  EXPECT_EQ(figures.months.last(), (MonthFigures{QDate(2026, 1, 1), 1000, 0}));
  EXPECT_EQ(figures.revenue, 1000);
  EXPECT_EQ(figures.result, 1000);
  // January's 1000 against December's 800 is 200 / 800. The VAT period is likewise the month
  // before the current one.
  EXPECT_EQ(figures.revenueChange.text(), "+25 %");
  EXPECT_EQ(figures.vatPeriod, "12/2025");
  // The calendar of January and February, nothing of December.
  ASSERT_FALSE(figures.deadlines.isEmpty());
  EXPECT_GE(figures.deadlines.first().date, QDate(2026, 1, 31));
}

TEST(DashboardFiguresTest, OnlyASubmittedReturnOfThisCompanyCounts) {
  const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
  // Builds fresh inputs for each call, so no declaration carries over to the next check.
  const auto submitted = [&](const QString& companyId, DeclarationType type, const QString& period,
                             DeclarationStatus status) {
    DashboardInputs in = company();
    in.declarations = {Declaration{.companyId = companyId, .type = type, .period = period, .status = status}};
    return dashboardFigures(in, now).vatSubmitted;
  };
  // In March the return that counts is February's. The calls below change one property each:
  // status, company, type and period.
  EXPECT_TRUE(submitted("c1", DeclarationType::tv, "2026-02", DeclarationStatus::submitted));
  EXPECT_FALSE(submitted("c1", DeclarationType::tv, "2026-02", DeclarationStatus::draft));
  EXPECT_FALSE(submitted("c2", DeclarationType::tv, "2026-02", DeclarationStatus::submitted));
  EXPECT_FALSE(submitted("c1", DeclarationType::wm, "2026-02", DeclarationStatus::submitted));
  EXPECT_FALSE(submitted("c1", DeclarationType::tv, "2026-03", DeclarationStatus::submitted));
}

TEST(DashboardFiguresTest, CountsOpenInvoicesStockAndTodaysCoupons) {
  const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
  DashboardInputs in = company();
  // Of 100 owed 40 is paid, leaving 60, and the due date has passed.
  Invoice part = invoice(InvoiceKind::sale, "F-1", QDate(2026, 2, 1), InvoiceStatus::partiallyPaid, 100,
                         QDate(2026, 3, 1));
  part.payments.push_back(Payment{.amount = 40});
  in.books.invoices = {part,
                       invoice(InvoiceKind::sale, "F-2", QDate(2026, 3, 9), InvoiceStatus::issued, 50, QDate(2026, 4, 1)),
                       invoice(InvoiceKind::sale, "F-3", QDate(2026, 3, 8), InvoiceStatus::draft, 999),
                       invoice(InvoiceKind::sale, "F-4", QDate(2026, 1, 1), InvoiceStatus::paid, 999),
                       invoice(InvoiceKind::purchase, "B-1", QDate(2026, 3, 2), InvoiceStatus::issued, 70,
                               QDate(2026, 3, 1)),
                       invoice(InvoiceKind::sale, "F-5", QDate(2026, 3, 11), InvoiceStatus::cancelled, 1),
                       invoice(InvoiceKind::sale, "F-6", QDate(2025, 3, 10), InvoiceStatus::paid, 1),
                       invoice(InvoiceKind::sale, "F-7", QDate(2026, 2, 27), InvoiceStatus::paid, 1)};
  // Three items count: 2.5 × 10 + 3 × -2 + 4 × 0 = 19, so negative stock lowers the value. The
  // untracked and the archived item are left out.
  in.items = {Item{.purchasePrice = 2.5, .tracksStock = true, .stock = 10},
              Item{.purchasePrice = 3, .tracksStock = true, .stock = -2},
              Item{.purchasePrice = 4, .tracksStock = true, .stock = 0},
              Item{.purchasePrice = 100, .tracksStock = false, .stock = 5},
              Item{.purchasePrice = 100, .tracksStock = true, .stock = 5, .isArchived = true}};
  in.coupons = {FiscalCoupon{.issuedAt = QDateTime(QDate(2026, 3, 10), QTime(14, 30))},
                FiscalCoupon{.type = "cancel", .issuedAt = QDateTime(QDate(2026, 3, 10), QTime(9, 5))},
                FiscalCoupon{.issuedAt = QDateTime(QDate(2026, 3, 9), QTime(23, 59))}};

  const DashboardFigures figures = dashboardFigures(in, now);
  // 60 from F-1 and 50 from F-2; the draft, paid and cancelled sales add nothing.
  EXPECT_DOUBLE_EQ(figures.receivables, 110);
  EXPECT_EQ(figures.openSales, 2);
  EXPECT_DOUBLE_EQ(figures.payables, 70);
  EXPECT_EQ(figures.openPurchases, 1);
  // The overdue purchase is a payable, not counted with the sales.
  EXPECT_EQ(figures.overdueSales, 1);
  EXPECT_DOUBLE_EQ(figures.stockValue, 19);
  EXPECT_EQ(figures.trackedItems, 3);
  // Zero and negative stock both count as out of stock.
  EXPECT_EQ(figures.outOfStock, 2);
  // The cancelling coupon counts as well; the one from 23:59 the day before does not.
  EXPECT_EQ(figures.couponsToday, 2);
  EXPECT_EQ(figures.lastCoupon, QTime(14, 30));
  // F-2, F-3, B-1 and F-5: draft, cancelled, purchase and even tomorrow's date count, but F-6 is
  // from March of another year.
  EXPECT_EQ(figures.invoicesThisMonth, 4);
  QStringList recent;
  for (const Invoice& shown : figures.recentInvoices) recent << shown.number;
  // Newest first and cut at six, so F-4 and F-6 drop off the end.
  EXPECT_EQ(recent, (QStringList{"F-5", "F-2", "F-3", "B-1", "F-7", "F-1"}));
}

TEST(DashboardFiguresTest, DeadlinesStayThroughTheirDayAndAgreementsJoinThem) {
  DashboardInputs in = company();
  TaxAgreement agreement{.id = "a", .taxKind = "TVSH", .months = 1};
  agreement.instalments = {Instalment{.n = 1, .due = QDate(2026, 3, 10), .amount = 50}};
  in.books.agreements = {agreement};
  // One minute before midnight the instalment is still listed with 0 days left; at midnight,
  // below, it is gone.
  const QList<Deadline> onTheDay = dashboardFigures(in, QDateTime(QDate(2026, 3, 10), QTime(23, 59))).deadlines;
  ASSERT_EQ(onTheDay.size(), 4);
  EXPECT_EQ(onTheDay.first().date, QDate(2026, 3, 10));
  EXPECT_EQ(onTheDay.first().daysLeft(QDate(2026, 3, 10)), 0);
  const QList<Deadline> dayAfter = dashboardFigures(in, QDateTime(QDate(2026, 3, 11), QTime(0, 0))).deadlines;
  ASSERT_FALSE(dayAfter.isEmpty());
  EXPECT_GT(dayAfter.first().date, QDate(2026, 3, 10));
}

TEST(DashboardFiguresTest, EmptyListsGiveZerosAndTheCompanyLevelFindings) {
  // Unlike company() above, this one has no identifiers, and it yields one error and one warning
  // with no records at all.
  DashboardInputs in;
  in.books.company.taxRegime = TaxRegime::presumptiveTrade;
  const DashboardFigures figures = dashboardFigures(in, QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
  EXPECT_EQ(figures.errors, 1);
  EXPECT_EQ(figures.warnings, 1);
  EXPECT_EQ(figures.receivables, 0);
  EXPECT_EQ(figures.revenue, 0);
  // Both months are zero, so there is nothing to compare with.
  EXPECT_FALSE(figures.revenueChange.percent);
  EXPECT_TRUE(figures.recentInvoices.isEmpty());
  EXPECT_EQ(figures.couponsToday, 0);
  EXPECT_FALSE(figures.payroll);
}

}  // namespace
}  // namespace vt::test
