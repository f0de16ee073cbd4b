/*
 * Checks the stock card of one item: which invoices become moves, and how the moves turn into
 * table rows, totals and a file name. stockCardOf picks the moves from the invoices and the
 * current stock, and stockCardTable lays them out. Dates are set relative to today because the
 * card's range depends on it.
 */
#include "features/items/presentation/stock_card_sheet.h"

#include <gtest/gtest.h>

#include "platform/l10n/app_l10n_en.h"

namespace vt {
namespace {

Invoice doc(InvoiceKind kind, const char* number, QDate date, double qty, double price,
            InvoiceStatus status = InvoiceStatus::issued) {
  Invoice invoice;
  invoice.kind = kind;
  invoice.number = QString::fromUtf8(number);
  invoice.partnerName = "Drita";
  invoice.date = date;
  invoice.status = status;
  invoice.lines.push_back(InvoiceLine{.itemId = "i1", .quantity = qty, .unitPrice = price});
  return invoice;
}

TEST(StockCard, TableValuesTotalsAndTheDaysItCovers) {
  const QDate today = QDate::currentDate();
  const Item item{.id = "i1", .name = "Miell", .unit = "kg", .tracksStock = true, .stock = 4.5};
  // Three of the five count: S9 lies two days ahead and D1 is a draft. R1 is a sale with quantity
  // −1, so it is a return that brings stock in.
  const QList<Invoice> invoices{doc(InvoiceKind::purchase, "P1", today.addDays(-3), 2.5, 2),
                                doc(InvoiceKind::sale, "S1", today.addDays(-2), 3, 4),
                                doc(InvoiceKind::sale, "R1", today.addDays(1), -1, 4),
                                doc(InvoiceKind::sale, "S9", today.addDays(2), 1, 4),
                                doc(InvoiceKind::sale, "D1", today, 9, 4, InvoiceStatus::draft)};
  const ItemCard card = stockCardOf(item, invoices, today);
  ASSERT_EQ(card.moves.size(), 3) << "tomorrow is on the card, the day after is not";
  const AppL10nEn en;
  const ReportTable table = stockCardTable(item, card, en);
  EXPECT_EQ(table.title, "Stock card · Miell");
  EXPECT_EQ(table.subtitle, "kg");
  ASSERT_EQ(table.rows.size(), 3);
  // Bought 2.5 × 2 = 5 in column 3; the sales value in column 4 and the outgoing quantity in
  // column 6 stay null, not 0.
  EXPECT_EQ(table.rows[0][3].toDouble(), 5.0);
  EXPECT_TRUE(table.rows[0][4].isNull());
  EXPECT_EQ(table.rows[0][5].toDouble(), 2.5);
  EXPECT_TRUE(table.rows[0][6].isNull());
  EXPECT_EQ(table.rows[1][4].toDouble(), 12.0);
  EXPECT_EQ(table.rows[2][4].toDouble(), -4.0) << "a return's sales value is negative";
  EXPECT_EQ(table.rows[2][5].toDouble(), 1.0);
  // In: 2.5 bought + 1 returned = 3.5. Out: the 3 sold.
  EXPECT_EQ(table.totals->at(5).toDouble(), 3.5);
  EXPECT_EQ(table.totals->at(6).toDouble(), 3.0);
  EXPECT_EQ(table.totals->at(7).toDouble(), card.closing);
  // With the last argument true the cells hold formatted text instead of numbers.
  EXPECT_EQ(stockCardTable(item, card, en, true).rows[1][4].toString(), "12,00");
  // The file name uses the item's code when it has one, otherwise its name.
  EXPECT_EQ(stockCardFileName(item), "kartela-Miell");
  EXPECT_EQ(stockCardFileName(Item{.name = "Miell", .code = "M1"}), "kartela-M1");
}

TEST(StockCard, OnlyDraftsGiveNoMovesAndTheCurrentStock) {
  const Item item{.id = "i1", .name = "Miell", .tracksStock = true, .stock = 7};
  const ItemCard card = stockCardOf(
      item, {doc(InvoiceKind::sale, "D1", QDate::currentDate(), 9, 4, InvoiceStatus::draft)}, QDate::currentDate());
  EXPECT_TRUE(card.moves.isEmpty());
  // With no moves to work from, the closing stock is the item's own 7.
  EXPECT_EQ(card.closing, 7);
}

}  // namespace
}  // namespace vt
