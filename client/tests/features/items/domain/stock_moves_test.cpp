/*
 * Checks how invoices move stock and change purchase prices, using tables of named cases whose
 * label is printed on failure. StockMoves::delta compares the stock effect of two versions of an
 * invoice, StockMoves::shortages lists what a sale asks beyond the available stock, and
 * purchasePriceChanges gives the new costs a purchase brings. Small helpers build the invoices and
 * items, with issued as the default status because drafts move nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "features/items/domain/purchase_costs.h"
#include "features/items/domain/stock_moves.h"

namespace vt {
namespace {

InvoiceLine line(const char* itemId, double quantity, double unitPrice = 1, double discountPercent = 0) {
  InvoiceLine made{.quantity = quantity, .unitPrice = unitPrice, .discountPercent = discountPercent};
  // A null id leaves the field at its default while "" stores an empty id; the delta cases need
  // both, as neither may move stock.
  if (itemId) made.itemId = QString::fromUtf8(itemId);
  return made;
}

Invoice invoice(InvoiceKind kind, InvoiceStatus status, std::vector<InvoiceLine> lines,
                std::optional<DocType> type = std::nullopt) {
  return {.id = "inv", .companyId = "c1", .kind = kind, .status = status, .lines = std::move(lines), .docType = type};
}

Invoice sale(std::vector<InvoiceLine> lines, InvoiceStatus status = InvoiceStatus::issued) {
  return invoice(InvoiceKind::sale, status, std::move(lines));
}

Invoice purchase(std::vector<InvoiceLine> lines, InvoiceStatus status = InvoiceStatus::issued) {
  return invoice(InvoiceKind::purchase, status, std::move(lines));
}

// Marks an invoice as made from a delivery note; delta then gives no change for it.
Invoice fromDeliveryNote(Invoice made) {
  made.extra["deliveryNoteId"] = "dn-1";
  return made;
}

Item tracked(const char* id, double stock, double purchasePrice = 0) {
  return {.id = id, .companyId = "c1", .name = id, .purchasePrice = purchasePrice, .tracksStock = true, .stock = stock};
}

TEST(StockMovesTest, TheChangeBetweenTwoVersionsOfAnInvoice) {
  struct Case {
    const char* what;
    std::optional<Invoice> before;
    std::optional<Invoice> after;
    StockChange expected;
  };
  // The expected change is the effect of the after version minus that of the before version, where
  // a missing, draft or cancelled version counts as nothing. Sales take their quantity and
  // purchases add it, so a sale going from 5 to 3 gives −3 − (−5) = +2. Returns carry negative
  // quantities, which turns the sign: a sale return of −2 gives +2.
  const std::vector<Case> cases = {
      {"a new draft sale", std::nullopt, sale({line("a", 4)}, InvoiceStatus::draft), {}},
      {"issuing a draft sale", sale({line("a", 4), line("b", 1)}, InvoiceStatus::draft),
       sale({line("a", 4), line("b", 1)}), {{"a", -4}, {"b", -1}}},
      {"an issued sale's line from 5 to 3", sale({line("a", 5)}), sale({line("a", 3)}), {{"a", 2}}},
      {"cancelling an issued sale", sale({line("a", 5), line("a", 2)}), sale({line("a", 5), line("a", 2)}, InvoiceStatus::cancelled),
       {{"a", 7}}},
      {"lines without an item and lines of one item", std::nullopt,
       sale({line(nullptr, 9), line("", 9), line("a", 1), line("b", 2), line("a", 3)}), {{"a", -4}, {"b", -2}}},
      {"an item replaced by another", sale({line("a", 2)}), sale({line("b", 2)}), {{"a", 2}, {"b", -2}}},
      {"made from a delivery note", std::nullopt, fromDeliveryNote(sale({line("a", 5)})), {}},
      {"a purchase expense", std::nullopt,
       invoice(InvoiceKind::purchase, InvoiceStatus::issued, {line("a", 5)}, DocType::purchaseExpense), {}},
      {"a sale return raises the stock", std::nullopt,
       invoice(InvoiceKind::sale, InvoiceStatus::issued, {line("a", -2)}, DocType::saleReturn), {{"a", 2}}},
      {"a purchase return lowers it", std::nullopt,
       invoice(InvoiceKind::purchase, InvoiceStatus::issued, {line("a", -2)}, DocType::purchaseReturn), {{"a", -2}}},
      {"deleting an issued purchase of 10", purchase({line("a", 10)}), std::nullopt, {{"a", -10}}},
      {"a change of 1e-10 is dropped", sale({line("a", 1)}), sale({line("a", 1 + 1e-10)}), {}},
      {"an unchanged item leaves no zero", sale({line("a", 1), line("b", 1)}), sale({line("a", 1), line("b", 2)}),
       {{"b", -1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StockMoves::delta(c.before, c.after), c.expected) << c.what;
  }
}

TEST(StockMovesTest, ShortagesCountWhatTheStoredVersionTookAsAvailable) {
  // There is none of a and one of b in stock; svc is a service and can never run short here.
  const QList<Item> items = {tracked("a", 0), tracked("b", 1), {.id = "svc", .name = "svc", .isService = true}};
  // Once issued, this sale has already taken its 5 out of the stock, so a new version of it may
  // use those 5 again: 0 in stock + 5 = 5 available.
  const Invoice opened = sale({line("a", 5)});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Invoice asked;
    std::optional<Invoice> previous;
    QList<Shortage> expected;
  };
  // Lines of one item are summed before the comparison and reported where the item first appears:
  // b asks 1 + 0.5 = 1.5 against 1 and comes before a. A draft sale is checked as well. An excess
  // of 2e-9 is still a shortage, while asking exactly the stock is not.
  const std::vector<Case> cases = {
      {"an issued sale of 5 asking 5 again", sale({line("a", 5)}), opened, {}},
      {"asking 6 of it", sale({line("a", 6)}), opened, {{.itemId = "a", .asked = 6, .available = 5}}},
      {"two lines summed, in line order", sale({line("b", 1), line("a", 1), line("b", 0.5)}, InvoiceStatus::draft),
       std::nullopt,
       {{.itemId = "b", .asked = 1.5, .available = 1}, {.itemId = "a", .asked = 1, .available = 0}}},
      {"exactly what there is", sale({line("b", 1)}), std::nullopt, {}},
      {"2e-9 more than there is", sale({line("b", 1 + 2e-9)}), std::nullopt,
       {{.itemId = "b", .asked = 1 + 2e-9, .available = 1}}},
      {"a return, a quantity that is no number, a service, an unknown item",
       sale({line("b", -5), line("b", nan), line("svc", 3), line("gone", 3)}), std::nullopt, {}},
      {"a purchase", purchase({line("b", 9)}), std::nullopt, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StockMoves::shortages(c.asked, items, c.previous), c.expected) << c.what;
  }
}

TEST(PurchaseCostsTest, AnIssuedPurchaseSetsThePriceLessDiscountWhenItDiffers) {
  // The third argument is the stored purchase price that the new cost is compared with.
  const QList<Item> items = {tracked("a", 0, 1.70), tracked("b", 0, 1.803)};
  Invoice keeping = purchase({line("a", 10, 2.00, 10)});
  // This flag on the invoice holds back the price change that the same lines would otherwise
  // cause.
  keeping.extra["keep_item_costs"] = true;
  struct Case {
    const char* what;
    Invoice invoice;
    QList<PurchasePriceChange> expected;
  };
  // The new price is the unit price less the line's discount: 2.00 less 10 % is 1.80, which
  // replaces 1.70 but leaves 1.803 alone, as 0.003 is too small a difference. In the last case
  // each line is compared with the stored 1.70 and not with the line before it, so the middle line
  // at 1.70 gives no change after the 3, and one item can appear twice in the result, in line
  // order.
  const std::vector<Case> cases = {
      {"10 × 2.00 less 10 % over 1.70", purchase({line("a", 10, 2.00, 10)}), {{.itemId = "a", .price = 1.80}}},
      {"the same over 1.803", purchase({line("b", 10, 2.00, 10)}), {}},
      {"an import purchase",
       invoice(InvoiceKind::purchase, InvoiceStatus::paid, {line("a", 1, 3)}, DocType::purchaseImport),
       {{.itemId = "a", .price = 3}}},
      {"a purchase return",
       invoice(InvoiceKind::purchase, InvoiceStatus::issued, {line("a", -10, 2.00, 10)}, DocType::purchaseReturn), {}},
      {"a draft purchase", purchase({line("a", 10, 2.00, 10)}, InvoiceStatus::draft), {}},
      {"a purchase keeping the item costs", keeping, {}},
      {"a sale", sale({line("a", 10, 2.00, 10)}), {}},
      {"no quantity, no price, no such item", purchase({line("a", 0, 3), line("a", 1, 0), line("gone", 1, 3)}), {}},
      {"two lines of one item compare with the price read before",
       purchase({line("a", 1, 3), line("a", 1, 1.70), line("a", 1, 4)}),
       {{.itemId = "a", .price = 3}, {.itemId = "a", .price = 4}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(purchasePriceChanges(c.invoice, items), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vt
