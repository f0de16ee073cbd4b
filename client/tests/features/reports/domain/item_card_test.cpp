/*
 * Runs a handful of invoices through the stock card, the item margin, the detail lines and the
 * shortage list for January 2026. The reports take the same invoices and date range but count them
 * by different rules, so one set of documents can give different quantities. Each invoice comes
 * from doc(), with a single line.
 */
#include <gtest/gtest.h>

#include "features/reports/domain/detail_line.h"
#include "features/reports/domain/item_card.h"
#include "features/reports/domain/item_margin.h"
#include "features/reports/domain/stock_shortage.h"

namespace vt {
namespace {

Invoice doc(InvoiceKind kind, const char* number, QDate date, double qty, double price = 1,
            InvoiceStatus status = InvoiceStatus::issued, const char* item = "i1") {
  Invoice invoice;
  invoice.kind = kind;
  invoice.number = QString::fromUtf8(number);
  invoice.date = date;
  invoice.status = status;
  invoice.partnerId = QStringLiteral("p1");
  invoice.lines.push_back(InvoiceLine{.itemId = QString::fromUtf8(item), .quantity = qty, .unitPrice = price});
  return invoice;
}

const QDate kFrom(2026, 1, 1);
const QDate kTo(2026, 1, 31);

TEST(ItemCard, WorksTheOpeningBackFromTheCurrentStock) {
  // The stock of 10 is today's, so the card works backwards. Undoing the sale of 6 in February
  // gives a closing of 16, and undoing the purchase of 4 in January gives an opening of 12. The
  // draft sale moves nothing.
  const Item item{.id = "i1", .tracksStock = true, .stock = 10};
  const ItemCard card = ItemCard::of(item,
                                     {doc(InvoiceKind::sale, "S1", QDate(2026, 2, 3), 6),
                                      doc(InvoiceKind::purchase, "P1", QDate(2026, 1, 5), 4),
                                      doc(InvoiceKind::sale, "S0", QDate(2026, 1, 6), 1, 1, InvoiceStatus::draft)},
                                     kFrom, kTo);
  EXPECT_DOUBLE_EQ(card.opening, 12);
  ASSERT_EQ(card.moves.size(), 1);
  EXPECT_DOUBLE_EQ(card.moves[0].qtyIn, 4);
  EXPECT_DOUBLE_EQ(card.closing, 16);
  EXPECT_DOUBLE_EQ(card.totalIn(), 4);
  EXPECT_DOUBLE_EQ(card.totalOut(), 0);
}

TEST(ItemCard, ReturnsMoveInAndDeliveryNotesCountOnceOnTheCard) {
  const Item item{.id = "i1", .tracksStock = true, .stock = 0};
  Invoice note = doc(InvoiceKind::sale, "DN1", QDate(2026, 1, 3), 2, 5);
  note.docType = DocType::deliveryNote;
  Invoice invoiced = doc(InvoiceKind::sale, "S2", QDate(2026, 1, 4), 2, 5);
  // This entry ties the invoice to the note. The goods left with the note, so the card leaves the
  // invoice out; otherwise the same 2 pieces would go out twice.
  invoiced.extra["deliveryNoteId"] = note.id.toStdString();
  const Invoice returned = doc(InvoiceKind::sale, "S3", QDate(2026, 1, 5), -1, 5);
  const QList<Invoice> all{note, invoiced, returned};
  const ItemCard card = ItemCard::of(item, all, kFrom, kTo);
  ASSERT_EQ(card.moves.size(), 2);
  EXPECT_EQ(card.moves[0].number, "DN1");
  EXPECT_DOUBLE_EQ(card.moves[0].qtyOut, 2);
  EXPECT_DOUBLE_EQ(card.moves[1].qtyIn, 1);
  EXPECT_DOUBLE_EQ(card.closing, 0);

  // The margin, unlike the card, adds the note and the invoice: 2 + 2 - 1 = 3 pieces, for revenue
  // of 15 and cost of 6.
  const QList<ItemMargin> margins = ItemMargin::compute({Item{.id = "i1", .purchasePrice = 2}}, all, kFrom, kTo);
  ASSERT_EQ(margins.size(), 1);
  EXPECT_DOUBLE_EQ(margins[0].quantity, 3);
  EXPECT_DOUBLE_EQ(margins[0].revenue, 15);
  EXPECT_DOUBLE_EQ(margins[0].cost, 6);
  EXPECT_EQ(DetailLine::of(all, kFrom, kTo, InvoiceKind::sale).size(), 3);
}

TEST(ItemMargin, CostFromPurchasesInTheRangeElseTheItemsPrice) {
  const QList<Item> items{Item{.id = "i1", .purchasePrice = 9}, Item{.id = "i2", .purchasePrice = 3},
                          Item{.id = "i3", .purchasePrice = 1}};
  // Item i1 was bought at 2 within the range, so its 2 sold pieces cost 4 and not the 18 its own
  // price of 9 would give. Item i2 has no purchase and falls back to its price of 3. Item i3 was
  // bought but not sold, so it gets no row.
  const QList<ItemMargin> margins = ItemMargin::compute(
      items,
      {doc(InvoiceKind::purchase, "P1", QDate(2026, 1, 2), 4, 2), doc(InvoiceKind::sale, "S1", QDate(2026, 1, 3), 2, 5),
       doc(InvoiceKind::sale, "S2", QDate(2026, 1, 3), 1, 20, InvoiceStatus::issued, "i2"),
       doc(InvoiceKind::purchase, "P2", QDate(2026, 1, 3), 1, 1, InvoiceStatus::issued, "i3")},
      kFrom, kTo);
  ASSERT_EQ(margins.size(), 2);
  EXPECT_EQ(margins[0].item.id, "i2");
  EXPECT_DOUBLE_EQ(margins[0].cost, 3);
  EXPECT_DOUBLE_EQ(margins[1].cost, 4);
}

TEST(StockShortage, NegativeFirstThenSoldOutAtZero) {
  const QList<Item> items{Item{.id = "i1", .tracksStock = true, .stock = 0},
                          Item{.id = "i2", .tracksStock = true, .stock = 0},
                          Item{.id = "i3", .tracksStock = true, .stock = -3},
                          Item{.id = "i4", .tracksStock = false, .stock = -1}};
  // Stock below zero is a shortage by itself, while stock of exactly zero counts just when the
  // item was sold in the range. That drops i2, and i4 is out because its stock is not tracked.
  const QList<StockShortage> shortages =
      StockShortage::of(items, {doc(InvoiceKind::sale, "S1", QDate(2026, 1, 3), 2)}, kFrom, kTo);
  ASSERT_EQ(shortages.size(), 2);
  EXPECT_EQ(shortages[0].item.id, "i3");
  EXPECT_EQ(shortages[1].item.id, "i1");
  EXPECT_DOUBLE_EQ(shortages[1].sold, 2);
}

}  // namespace
}  // namespace vt
