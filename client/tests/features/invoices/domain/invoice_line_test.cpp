/*
 * Checks the arithmetic and the small helpers of one invoice line. The net comes from quantity,
 * price and discount and is rounded to the cent, and VAT is then taken from that rounded net and
 * rounded again. The other tests cover the printed trace texts and copying with changes.
 */
#include "features/invoices/domain/invoice_line.h"

#include <gtest/gtest.h>

namespace vt {

TEST(InvoiceLine, NetAndVatAreRoundedPerLine) {
  struct Case {
    double quantity;
    double unitPrice;
    double discountPercent;
    VatRate vatRate;
    double net;
    double vat;
  };
  // First row: 3 x 0.35 = 1.05, and 18 % of it is 0.189, rounded to 0.19. Negative quantities keep
  // their sign through both figures, and a 100 % discount leaves zero.
  const Case cases[] = {
      {3, 0.35, 0, VatRate::standard, 1.05, 0.19}, {2, 1.25, 10, VatRate::reduced, 2.25, 0.18},
      {1, 0.07, 0, VatRate::standard, 0.07, 0.01}, {-2, 5.0, 0, VatRate::standard, -10.0, -1.8},
      {3, 10.0, 0, VatRate::exempt, 30.0, 0.0},    {4, 9.99, 100, VatRate::standard, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const InvoiceLine line{
        .quantity = c.quantity, .unitPrice = c.unitPrice, .discountPercent = c.discountPercent, .vatRate = c.vatRate};
    EXPECT_DOUBLE_EQ(line.net(), c.net) << c.quantity << " x " << c.unitPrice;
    EXPECT_DOUBLE_EQ(line.vat(), c.vat) << c.quantity << " x " << c.unitPrice;
  }
}

// A net is the decimal product of the figures as written, rounded once:
// a product a millionth of a euro below a half cent rounds down, a half
// cent (however the doubles land beside it) up, away from zero.
TEST(InvoiceLine, NetIsTheExactProductRoundedToTheCent) {
  struct Case {
    double quantity;
    double unitPrice;
    double discountPercent;
    double net;
  };
  // The two rows at 0.004999999 show that rounding waits for the full product: one unit gives 0,
  // three give 0.01. For 1.005 the nearest double lies just below the half cent, yet the result
  // must be 1.01.
  const Case cases[] = {
      {19.661, 5241.0236, 0, 103043.76},  // 103,043.7649996
      {-19.661, 5241.0236, 0, -103043.76},
      {1, 0.004999999, 0, 0.0},
      {3, 0.004999999, 0, 0.01},  // 0.014999997
      {1.005, 1, 0, 1.01},
      {0.5, 0.01, 0, 0.01},
      {1, 0.15, 50, 0.08},
      {3, 0.35, 50, 0.53},
      {-3, 0.35, 50, -0.53},
      {12.5, 0.0996, 12.5, 1.09},  // 1.089375
  };
  for (const Case& c : cases) {
    const InvoiceLine line{.quantity = c.quantity, .unitPrice = c.unitPrice, .discountPercent = c.discountPercent};
    EXPECT_DOUBLE_EQ(line.net(), c.net) << c.quantity << " x " << c.unitPrice << " - " << c.discountPercent << " %";
  }
}

TEST(InvoiceLine, TraceLinesInFixedOrderOnlyWhenPresent) {
  const InvoiceLine line{.expiryDate = QDate(2026, 3, 5), .batch = "A1", .category = "B"};
  // The order is batch, expiry, category, whatever order the fields have in the struct; absent
  // ones leave no blank entry.
  EXPECT_EQ(line.traceLines(), (QStringList{"Lot A1", "Skadon 05.03.2026", "Kategoria B"}));
  EXPECT_EQ(InvoiceLine{.serial = "S-9"}.traceLines(), QStringList{"Nr. serik S-9"});
  EXPECT_TRUE(InvoiceLine{}.traceLines().isEmpty());
}

TEST(InvoiceLine, CopyWithKeepsIdAndOmittedFields) {
  const InvoiceLine line{.itemId = "item-1", .description = "Kafe", .quantity = 2, .expiryDate = QDate(2026, 1, 1)};
  const InvoiceLine changed = line.copyWith({.quantity = 5, .unitPrice = 1.5});
  EXPECT_EQ(changed.id, line.id);
  EXPECT_EQ(changed.itemId, line.itemId);
  EXPECT_EQ(changed.description, QStringLiteral("Kafe"));
  EXPECT_EQ(changed.quantity, 5);
  EXPECT_EQ(changed.unitPrice, 1.5);
  EXPECT_EQ(changed.expiryDate, QDate(2026, 1, 1));
  // An omitted field means keep, so removing a date needs its own flag, and that flag wins over a
  // date given with it.
  EXPECT_EQ(line.copyWith({.expiryDate = QDate(2027, 1, 1), .clearExpiry = true}).expiryDate, std::nullopt);
  EXPECT_EQ(line.copyWith({}), line);
  // Each default-constructed line gets a fresh id, which is why the copy above has to carry the
  // original's over.
  EXPECT_NE(InvoiceLine{}.id, InvoiceLine{}.id);
}

}  // namespace vt
