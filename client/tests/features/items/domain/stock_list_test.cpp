/*
 * Checks the spreadsheet that StockList::sheet builds from a company, its invoices and its items.
 * Row 0 is the header, the last row holds the totals and the item rows lie between, so cells are
 * addressed by row and column number. Purchases passed in fill columns 15 to 18 with the last
 * purchase of each item.
 */
#include <gtest/gtest.h>

#include "features/items/domain/stock_list.h"

namespace vt {
namespace {

Item good(const char* id, double sale, double cost, double stock) {
  return Item{.id = QString::fromUtf8(id), .companyId = "c1", .name = QString::fromUtf8(id), .salePrice = sale,
              .purchasePrice = cost, .tracksStock = true, .stock = stock};
}

Invoice purchase(const char* itemId, double price, QDate date, InvoiceStatus status = InvoiceStatus::issued,
                 const char* partner = "Furnitor") {
  Invoice invoice;
  invoice.kind = InvoiceKind::purchase;
  invoice.status = status;
  invoice.date = date;
  invoice.partnerName = QString::fromUtf8(partner);
  invoice.lines.push_back(InvoiceLine{.itemId = QString::fromUtf8(itemId), .quantity = 1, .unitPrice = price});
  return invoice;
}

TEST(StockList, RowsMarginsVatAndTotals) {
  Company company;
  company.isVatRegistered = true;
  // The service gets no row even with a stock of 5, so four items give three rows, or five with
  // header and totals.
  Item service = good("s", 10, 0, 5);
  service.isService = true;
  // An untracked item keeps its row, but its stock of 7 is shown as 0.
  Item untracked = good("u", 1, 1, 7);
  untracked.tracksStock = false;
  Item free = good("f", 0, 2, 1);
  const XlsxSheet sheet = StockList::sheet(company, {}, {good("a", 6.5, 4.2, 3), service, untracked, free});
  EXPECT_EQ(sheet.name, "Stoku");
  ASSERT_EQ(sheet.rows.size(), 5);
  EXPECT_EQ(sheet.rows[0].size(), 19);
  EXPECT_EQ(sheet.colWidths.value(3), 42);
  const QVariantList& a = sheet.rows[1];
  EXPECT_EQ(a[5].toString(), "T18");
  // From cost 4.2, sale price 6.5 and stock 3: 4.2 × 3 = 12.6, 6.5 × 3 = 19.5, the margin 2.3 is
  // 35.38 % of 6.5, and 6.5 × 1.18 = 7.67, times 3 = 23.01.
  EXPECT_DOUBLE_EQ(a[8].toDouble(), 12.6);
  EXPECT_DOUBLE_EQ(a[10].toDouble(), 19.5);
  EXPECT_DOUBLE_EQ(a[11].toDouble(), 2.3);
  EXPECT_DOUBLE_EQ(a[12].toDouble(), 35.38);
  EXPECT_DOUBLE_EQ(a[13].toDouble(), 7.67);
  EXPECT_DOUBLE_EQ(a[14].toDouble(), 23.01);
  EXPECT_TRUE(a[15].isNull());
  EXPECT_TRUE(a[16].isNull());
  EXPECT_EQ(a[17].toString(), "");
  EXPECT_EQ(a[18].toString(), "");
  EXPECT_EQ(sheet.rows[2][2].toString(), "u");
  EXPECT_DOUBLE_EQ(sheet.rows[2][6].toDouble(), 0);
  // A sale price of 0 gives a margin of 0 % instead of a division by zero.
  EXPECT_DOUBLE_EQ(sheet.rows[3][12].toDouble(), 0);
  const QVariantList& total = sheet.rows[4];
  EXPECT_EQ(total[0].toString(), "Gjithsej");
  // 12.6 for a, 0 for the untracked u and 2 × 1 for f.
  EXPECT_DOUBLE_EQ(total[8].toDouble(), 14.6);
  EXPECT_DOUBLE_EQ(total[14].toDouble(), 23.01);
  EXPECT_TRUE(total[1].isNull());

  company.isVatRegistered = false;
  const XlsxSheet plain = StockList::sheet(company, {purchase("a", 4, QDate(2026, 3, 1))}, {good("a", 6.5, 4.2, 3)});
  EXPECT_EQ(plain.rows[1][13], plain.rows[1][9]);
  EXPECT_EQ(plain.rows[1][16], plain.rows[1][15]);
}

TEST(StockList, LastPurchaseIsTheLatestCountedOne) {
  Company company;
  const Item item = good("a", 1, 1, 1);
  const Invoice early = purchase("a", 3, QDate(2026, 3, 1), InvoiceStatus::issued, "Early");
  const Invoice late = purchase("a", 5, QDate(2026, 3, 5), InvoiceStatus::paid, "Late");
  // The draft and the cancelled purchase are dated after Late, so picking by date alone would give
  // 9.
  const Invoice draft = purchase("a", 9, QDate(2026, 3, 9), InvoiceStatus::draft, "Draft");
  const Invoice cancelled = purchase("a", 9, QDate(2026, 3, 9), InvoiceStatus::cancelled, "Cancelled");
  // Both orders must give the same row, so the choice cannot rest on the position in the list.
  for (const QList<Invoice>& order :
       {QList<Invoice>{early, late, draft, cancelled}, QList<Invoice>{cancelled, late, draft, early}}) {
    const QVariantList row = StockList::sheet(company, order, {item}).rows[1];
    EXPECT_DOUBLE_EQ(row[15].toDouble(), 5);
    EXPECT_DOUBLE_EQ(row[16].toDouble(), 5.9);
    EXPECT_EQ(row[17].toString(), "Late");
    EXPECT_EQ(row[18].toString(), "05.03.2026");
  }
}

TEST(StockList, NoItemsGiveHeaderAndZeroTotals) {
  const XlsxSheet sheet = StockList::sheet(Company{}, {}, {});
  ASSERT_EQ(sheet.rows.size(), 2);
  EXPECT_DOUBLE_EQ(sheet.rows[1][8].toDouble(), 0);
  EXPECT_FALSE(sheet.rows[1][8].isNull());
  EXPECT_FALSE(sheet.rows[1][14].isNull());
}

}  // namespace
}  // namespace vt
