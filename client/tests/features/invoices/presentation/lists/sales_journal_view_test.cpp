/*
 * Checks the daily sales journal in its stages: invoices are summed into one row a day, the rows
 * become a table with translated headings, and a view shows that table. The table tests build
 * small invoices by hand and read cells by position, so they compare the column labels first. The
 * view test lays out the demonstration sales in a real widget and measures the grid in three
 * languages.
 */
#include "features/invoices/presentation/lists/sales_journal_view.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

#include "features/demo/domain/demo_seed.h"
#include "platform/l10n/app_l10n.h"
#include "platform/state/state.h"
#include "ui/report_grid.h"

namespace vt {
namespace {

// The single line has quantity 1, so the invoice's net is the given price and VAT comes on top:
// 100 at the standard 18 % makes a total of 118. Without payments the whole total stays unpaid.
Invoice sale(QDate date, VatRate rate, double net, std::vector<Payment> payments = {}) {
  Invoice invoice{.companyId = "c1", .number = "F", .date = date, .dueDate = date, .status = InvoiceStatus::issued};
  invoice.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = rate});
  invoice.payments = std::move(payments);
  return invoice;
}

QStringList labels(const ReportTable& table) {
  QStringList out;
  for (const ReportColumn& column : table.columns) out << column.label;
  return out;
}

TEST(SalesJournalTableTest, CashBankAndUnpaidOfOneDay) {
  const QDate day(2026, 3, 2);
  const QList<Invoice> invoices{sale(
      day, VatRate::standard, 100, {Payment{.amount = 50, .method = "cash"}, Payment{.amount = 20, .method = "bank"}})};
  const ReportTable table = salesJournalTable(SalesJournal::rows(invoices), *lookupAppL10n("en"));
  EXPECT_EQ(table.title, "Sales journal");
  EXPECT_EQ(labels(table),
            QStringList({"Date", "Documents", "Net 18 %", "VAT 18 %", "Total", "Cash", "Bank", "Unpaid"}));
  ASSERT_EQ(table.rows.size(), 1);
  const QVariantList& row = table.rows[0];
  EXPECT_EQ(row[0].toDate(), day);
  EXPECT_EQ(row[1].toInt(), 1);
  EXPECT_DOUBLE_EQ(row[4].toDouble(), 118.0);
  EXPECT_DOUBLE_EQ(row[5].toDouble(), 50.0);
  EXPECT_DOUBLE_EQ(row[6].toDouble(), 20.0);
  // Unpaid is the total less both ways of paying: 118 − 50 − 20 = 48.
  EXPECT_DOUBLE_EQ(row[7].toDouble(), 48.0);
  ASSERT_TRUE(table.totals);
  EXPECT_EQ((*table.totals)[0].toString(), "Total");
  EXPECT_DOUBLE_EQ((*table.totals)[7].toDouble(), 48.0);
}

TEST(SalesJournalTableTest, ColumnsFollowTheRatesInUseAndTotalsAddRows) {
  const QList<Invoice> invoices{
      sale(QDate(2026, 3, 2), VatRate::standard, 10), sale(QDate(2026, 3, 3), VatRate::exempt, 5.55),
      sale(QDate(2026, 3, 3), VatRate::standard, 20, {Payment{.amount = 30, .method = "cash"}}),
      // Nets of the reduced rate cancel out: no column for it.
      sale(QDate(2026, 3, 4), VatRate::reduced, 7), sale(QDate(2026, 3, 4), VatRate::reduced, -7)};
  const ReportTable table = salesJournalTable(SalesJournal::rows(invoices), *lookupAppL10n("sq"));
  // The exempt rate gets a net column but no VAT column, so the positions differ from the test
  // above: unpaid stands at 8 here, not at 7.
  EXPECT_EQ(labels(table), QStringList({"Data", "Dokumente", "Neto 18 %", "Neto Pa TVSH", "TVSH 18 %", "Gjithsej",
                                        "Arka", "Banka", "Pa paguar"}));
  // Five invoices fall on three days. The 4th of March keeps its row although its nets cancel out,
  // and both its documents are counted in the total of 5.
  ASSERT_EQ(table.rows.size(), 3);
  const QVariantList& totals = *table.totals;
  EXPECT_EQ(totals[1].toInt(), 5);
  EXPECT_DOUBLE_EQ(totals[2].toDouble(), 30.0);
  EXPECT_DOUBLE_EQ(totals[3].toDouble(), 5.55);
  // 18 % of the standard nets, 10 + 20; the exempt 5.55 adds nothing.
  EXPECT_DOUBLE_EQ(totals[4].toDouble(), 5.4);
  // 11.80 unpaid on the first day, 23.60 + 5.55 − 30 = −0.85 (overpaid) on the second.
  EXPECT_DOUBLE_EQ(totals[8].toDouble(), 10.95);
  EXPECT_TRUE(salesJournalTable({}, *lookupAppL10n("en")).rows.isEmpty());
}

// The trade company's sales of the demonstration months, in the card the
// page gives the journal beside the side menu in a window 1280 pixels wide.
TEST(SalesJournalViewTest, TheDemonstrationJournalFitsThePageAt1280PixelsInEveryLanguage) {
  QList<Invoice> sales;
  for (const Invoice& invoice : DemoSeed::invoices({2026, 12, 14}))
    if (invoice.companyId == demoTradeId && invoice.kind == InvoiceKind::sale) sales << invoice;
  ProviderContainer container;
  for (const char* language : {"en", "sq", "sr"}) {
    SalesJournalView view(container);
    view.resize(966, 600);
    view.setInvoices(sales, *lookupAppL10n(QString::fromUtf8(language)));
    view.show();
    // The widths below mean something only after the show and layout events have run. Several
    // passes let events posted during one pass be handled in the next.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    auto* grid = view.findChild<ReportGrid*>();
    auto* sideways = view.findChild<QScrollArea*>();
    ASSERT_TRUE(grid && sideways);
    ASSERT_EQ(grid->table().columns.size(), 10) << "two rates, both with their VAT";
    // The fit is checked from both sides: the grid may not ask for more width than the viewport
    // has, and no column may be squeezed below what its content needs.
    EXPECT_LE(grid->minimumWidth(), sideways->viewport()->width()) << language;
    EXPECT_FALSE(sideways->horizontalScrollBar()->isVisible()) << language;
    const QList<int> least = grid->contentWidths();
    for (int c = 0; c < least.size(); ++c)
      EXPECT_GE(grid->view()->horizontalHeader()->sectionSize(c), least[c]) << language << " column " << c;
  }
}

}  // namespace
}  // namespace vt
