/*
 * Checks the texts a receipt prints and the choice of the coupon shown on an invoice. Amounts
 * arrive as whole numbers and leave as fixed text; the coupon is picked from the invoice's list
 * and reduced to the fields the sheet needs.
 */
#include "features/fiscal/domain/receipt_texts.h"

#include <gtest/gtest.h>

#include "features/fiscal/domain/sheet_coupon_of.h"

namespace vt {
namespace {

TEST(ReceiptTextsTest, AmountsPricesAndQuantitiesAsTheReceiptPrintsThem) {
  struct Case {
    QString printed;
    QString expected;
  };
  // Money is in cents, prices in ten-thousandths rounded to two places: 151250 is 15.125 and
  // prints as 15.13, while 49 rounds to 0.00. Whole quantities print without decimals. Padding
  // adds zeros but never cuts, so 123456 stays whole at width 4.
  const Case cases[] = {
      {receipt::money(93670), "936.70"},    {receipt::money(5), "0.05"},         {receipt::money(0), "0.00"},
      {receipt::money(-1250), "-12.50"},    {receipt::price(151200), "15.12"},   {receipt::price(295000), "29.50"},
      {receipt::price(151250), "15.13"},    {receipt::price(49), "0.00"},        {receipt::quantity(60), "60"},
      {receipt::quantity(1.5), "1.50"},     {receipt::quantity(0.125), "0.13"},  {receipt::padded(1000, 10), "0000001000"},
      {receipt::padded(7, 4), "0007"},      {receipt::padded(123456, 4), "123456"},
  };
  for (const Case& each : cases) EXPECT_EQ(each.printed, each.expected);
  EXPECT_EQ(receipt::stamp(QDateTime(QDate(2026, 9, 22), QTime(11, 42, 0))), "22/09/2026 11:42:00");
  EXPECT_EQ(receipt::stamp(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "02/01/2026 03:04:05");
}

TEST(ReceiptTextsTest, TaxGroupAndPaymentNames) {
  EXPECT_EQ(ReceiptTexts::taxGroup("E"), "TVSH E 18%");
  EXPECT_EQ(ReceiptTexts::taxGroup("D"), "TVSH D 8%");
  EXPECT_EQ(ReceiptTexts::taxGroup("C"), "TVSH C 0%");
  EXPECT_EQ(ReceiptTexts::taxGroup("A"), "TVSH A pa TVSH");
  // An unknown letter prints like group A.
  EXPECT_EQ(ReceiptTexts::taxGroup("X"), "TVSH A pa TVSH");
  // Type 0 is not a known payment and gets the same name as type 6.
  const QStringList names{ReceiptTexts::payment(1), ReceiptTexts::payment(2), ReceiptTexts::payment(3),
                          ReceiptTexts::payment(4), ReceiptTexts::payment(6), ReceiptTexts::payment(0)};
  EXPECT_EQ(names, QStringList({"KESH", "KARTELË", "VAUÇER", "ÇEK", "TJETËR", "TJETËR"}));
}

TEST(ReceiptTextsTest, TheInvoicePrintsItsFirstSaleCoupon) {
  const FiscalCoupon cancel{.id = "x", .couponId = 1002, .type = "cancel"};
  const FiscalCoupon sale{.id = "s",
                          .couponId = 1001,
                          .verificationNo = "DEMO1",
                          .qrCode = "abc|def",
                          .transactionNo = QStringLiteral("100001001"),
                          .status = "offline"};
  EXPECT_FALSE(saleCouponOf({}));
  EXPECT_FALSE(saleCouponOf({cancel}));
  // The cancellation stands first in the list and must be passed over. An empty list or one
  // without a sale gives no coupon.
  ASSERT_TRUE(saleCouponOf({cancel, sale}));
  EXPECT_EQ(saleCouponOf({cancel, sale})->id, "s");
  const SheetCoupon printed = sheetCouponOf(sale);
  // The status "offline" becomes a flag, which the sheet carries instead of the status text.
  EXPECT_EQ(printed, (SheetCoupon{.couponId = 1001,
                                  .verificationNo = "DEMO1",
                                  .transactionNo = QStringLiteral("100001001"),
                                  .offline = true,
                                  .qrCode = "abc|def"}));
  FiscalCoupon reported = sale;
  reported.status = "fiscalized";
  // A missing transaction number stays missing on the sheet; it does not become an empty text.
  reported.transactionNo.reset();
  EXPECT_FALSE(sheetCouponOf(reported).offline);
  EXPECT_FALSE(sheetCouponOf(reported).transactionNo);
}

}  // namespace
}  // namespace vt
