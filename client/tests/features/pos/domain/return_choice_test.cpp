/*
 * Checks the arithmetic behind choosing what to return: stepping a quantity up and down, writing
 * it as text, and working out the refund for a row and for the whole choice. The step functions
 * keep no state; they take the current quantity and return the next one.
 */
#include "features/pos/domain/return_choice.h"

#include <gtest/gtest.h>

#include "platform/utils/money_format.h"

namespace vt {
namespace {

TEST(ReturnChoice, StepsStayWithinTheReturnableQuantity) {
  struct Case {
    const char* what;
    double returnable;
    double from;
    bool up;
    double to;
  };
  const Case cases[] = {
      {"a fraction is taken whole", 2.5, 0, true, 2.5},
      {"minus from a fraction", 2.5, 2.5, false, 1.5},
      {"minus again", 2.5, 1.5, false, 0.5},
      {"minus stops at 0", 2.5, 0.5, false, 0},
      {"plus steps by one", 3, 0, true, 1},
      {"plus to the top", 3, 2, true, 3},
      {"plus at the top stays", 3, 3, true, 3},
      {"minus at 0 stays", 3, 0, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(c.up ? return_choice::stepUp(c.from, c.returnable) : return_choice::stepDown(c.from, c.returnable),
                     c.to)
        << c.what;
  // The returnable quantity decides the format, not the chosen one: with 2.5 returnable even 0
  // shows three decimals, with 3 returnable a 2 shows none.
  EXPECT_EQ(return_choice::quantityText(0, 2.5), u"0,000");
  EXPECT_EQ(return_choice::quantityText(2.5, 2.5), u"2,500");
  EXPECT_EQ(return_choice::quantityText(2, 3), u"2");
}

TEST(ReturnChoice, RowsRefundTheirShareOfTheGrossAndTheTotalIsRoundedOnce) {
  // 3 pieces at 3.33 with 18 % VAT: net 9.99, VAT 1.80, gross 11.79.
  Invoice sale;
  sale.lines.push_back(InvoiceLine{.id = "a", .quantity = 3, .unitPrice = 3.33, .vatRate = VatRate::standard});
  sale.lines.push_back(InvoiceLine{.id = "b", .quantity = 3, .unitPrice = 3.33, .vatRate = VatRate::standard});
  sale.lines.push_back(InvoiceLine{.id = "free", .quantity = 2, .unitPrice = 0, .vatRate = VatRate::standard});
  EXPECT_EQ(formatMoney(return_choice::rowAmount(sale.lines[0], 1)), formatMoney(3.93));
  // One of three pieces refunds 11.79 ÷ 3 = 3.93, so one from each line makes 7.86.
  EXPECT_DOUBLE_EQ(return_choice::total(sale, {{"a", 1}, {"b", 1}}), 7.86);
  EXPECT_DOUBLE_EQ(return_choice::total(sale, {{"a", 3}}), 11.79);
  EXPECT_DOUBLE_EQ(return_choice::total(sale, {{"free", 2}}), 0);
  // Ids that are not on the sale add nothing and do not fail.
  EXPECT_DOUBLE_EQ(return_choice::total(sale, {{"a", 0}, {"unknown", 4}}), 0);
}

}  // namespace
}  // namespace vt
