#include "features/invoices/presentation/lists/sales_journal_view.h"

#include <gtest/gtest.h>

#include "platform/l10n/app_l10n.h"

namespace vt {
namespace {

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
  EXPECT_EQ(labels(table), QStringList({"Data", "Dokumente", "Neto 18 %", "Neto Pa TVSH", "TVSH 18 %", "Gjithsej",
                                        "Arka", "Banka", "Pa paguar"}));
  ASSERT_EQ(table.rows.size(), 3);
  const QVariantList& totals = *table.totals;
  EXPECT_EQ(totals[1].toInt(), 5);
  EXPECT_DOUBLE_EQ(totals[2].toDouble(), 30.0);
  EXPECT_DOUBLE_EQ(totals[3].toDouble(), 5.55);
  EXPECT_DOUBLE_EQ(totals[4].toDouble(), 5.4);
  // 11.80 unpaid on the first day, 23.60 + 5.55 − 30 = −0.85 (overpaid) on the second.
  EXPECT_DOUBLE_EQ(totals[8].toDouble(), 10.95);
  EXPECT_TRUE(salesJournalTable({}, *lookupAppL10n("en")).rows.isEmpty());
}

}  // namespace
}  // namespace vt
