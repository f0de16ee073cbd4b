/*
 * Checks how fiscal coupons and devices are turned into JSON rows and back. Full objects must
 * survive toRow followed by fromRow, and the column names and their order are checked on the way.
 * Rows with only the key columns show the defaults, and rows with one changed column show which
 * values are converted and which are refused with std::invalid_argument. The coupon tests build on
 * a shared minimal row and a shared full coupon.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "features/fiscal/data/fiscal_coupon_codec.h"
#include "features/fiscal/data/fiscal_device_codec.h"

namespace vt {
namespace {

// The smallest row the codec accepts; without device_id it is refused.
const Json kCouponKeys{{"id", "fc1"}, {"company_id", "c1"}, {"device_id", "fd1"}};

// Starts from the valid minimal row, so a result or an exception can be put down to the one column
// that was set.
Json couponWith(const char* column, const Json& value) {
  Json row = kCouponKeys;
  row[column] = value;
  return row;
}

// Values differ from the defaults of the minimal row, so a column lost on the way shows up in the
// comparison. The sums agree: 84000 + 6720 and 2500 + 450 are the two item totals, and together
// they make 93670. The time has milliseconds so that their loss would be noticed as well.
FiscalCoupon fullCoupon() {
  return FiscalCoupon{
      .id = QStringLiteral("fc1"),
      .companyId = QStringLiteral("c1"),
      .deviceId = QStringLiteral("fd1"),
      .invoiceId = QStringLiteral("s4"),
      .couponId = 1000,
      .dailyNo = 3,
      .type = QStringLiteral("return"),
      .referenceNo = 999,
      .verificationNo = QStringLiteral("DEMO4K7Q2M9XR3TB"),
      .issuedAt = QDateTime(QDate(2026, 9, 22), QTime(11, 42, 5, 120)),
      .total = 93670,
      .totalTax = 7170,
      .totalNoTax = 86500,
      .totalDiscount = 15,
      .taxGroups = {{QStringLiteral("D"), 84000, 6720}, {QStringLiteral("E"), 2500, 450}},
      .items = {{QStringLiteral("Miell 25 kg"), 151200, QStringLiteral("thes"), 60, 90720, QStringLiteral("D"),
                 QStringLiteral("TT")},
                {QStringLiteral("Transport"), 295000, QStringLiteral("rrugë"), 0.5, 2950, QStringLiteral("E"),
                 QStringLiteral("SH")}},
      .payments = {{2, 93670}},
      .qrCode = QStringLiteral("ZGVtbw==|REVNTw=="),
      .transactionNo = QStringLiteral("100001000"),
      .status = QStringLiteral("fiscalized"),
      .error = QStringLiteral("x"),
      .reason = QStringLiteral("Çmim i gabuar")};
}

TEST(FiscalCouponCodec, WritesTheColumnsInOrderAndReadsThemBack) {
  const FiscalCouponCodec codec;
  const Json row = codec.toRow(fullCoupon());
  std::vector<std::string> keys;
  for (auto it = row.begin(); it != row.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "company_id", "device_id", "invoice_id", "coupon_id", "daily_no",
                                            "type", "reference_no", "verification_no", "issued_at", "total",
                                            "total_tax", "total_no_tax", "total_discount", "tax_groups", "items",
                                            "payments", "qr_code", "transaction_no", "status", "error", "reason"}));
  // Compared as text to fix the nested keys too: they are in camel case, unlike the columns, and a
  // whole quantity is still written as 60.0.
  EXPECT_EQ(row["items"][0].dump(),
            R"({"name":"Miell 25 kg","price":151200,"unit":"thes","quantity":60.0,"total":90720,"taxRate":"D",)"
            R"("type":"TT"})");
  EXPECT_EQ(row["payments"].dump(), R"([{"type":2,"amount":93670}])");
  EXPECT_EQ(codec.fromRow(row), fullCoupon());

  // Empty optionals are written as null, not left out, and null reads back as empty.
  FiscalCoupon bare = fullCoupon();
  bare.invoiceId.reset();
  bare.transactionNo.reset();
  const Json bareRow = codec.toRow(bare);
  EXPECT_TRUE(bareRow["invoice_id"].is_null());
  EXPECT_TRUE(bareRow["transaction_no"].is_null());
  EXPECT_EQ(codec.fromRow(bareRow), bare);
}

TEST(FiscalCouponCodec, AMinimalRowTakesTheDefaults) {
  // A row without issued_at takes the current time, so the test can only give a lower bound, read
  // before the call.
  const QDateTime before = QDateTime::currentDateTime();
  const FiscalCoupon coupon = FiscalCouponCodec().fromRow(kCouponKeys);
  EXPECT_EQ(coupon.couponId, 0);
  EXPECT_EQ(coupon.dailyNo, 1);
  EXPECT_EQ(coupon.type, u"sale");
  EXPECT_EQ(coupon.status, u"offline");
  EXPECT_TRUE(coupon.isOffline());
  EXPECT_FALSE(coupon.invoiceId);
  EXPECT_FALSE(coupon.transactionNo);
  EXPECT_TRUE(coupon.taxGroups.isEmpty() && coupon.items.isEmpty() && coupon.payments.isEmpty());
  EXPECT_GE(coupon.issuedAt, before);
}

TEST(FiscalCouponCodec, ReadsNumbersAndNestedDefaultsByTheirRules) {
  const FiscalCouponCodec codec;
  // Fractions are cut toward zero: 12.9 gives 12, and -7.9 gives -7 where rounding down would give
  // -8.
  EXPECT_EQ(codec.fromRow(couponWith("daily_no", 12.9)).dailyNo, 12);
  EXPECT_EQ(codec.fromRow(couponWith("total", -7.9)).total, -7);
  // A number is accepted here and turned into text, unlike in device_id, where it is refused.
  EXPECT_EQ(codec.fromRow(couponWith("transaction_no", 100001000)).transactionNo, u"100001000");
  EXPECT_EQ(codec.fromRow(couponWith("issued_at", "2026-09-22T09:42:00Z")).issuedAt,
            QDateTime(QDate(2026, 9, 22), QTime(9, 42), Qt::UTC));

  // An empty object is still an item, filled with defaults such as quantity 1 and type TT.
  const FiscalCoupon nested = codec.fromRow(couponWith("items", Json::array({Json::object()})));
  ASSERT_EQ(nested.items.size(), 1);
  EXPECT_EQ(nested.items[0], FiscalItem{});
  EXPECT_EQ(nested.items[0].quantity, 1);
  EXPECT_EQ(nested.items[0].type, u"TT");
  EXPECT_EQ(codec.fromRow(couponWith("tax_groups", Json::array({Json{{"totalTax", 5}}}))).taxGroups[0],
            (FiscalTaxGroup{QStringLiteral("A"), 0, 5}));
  // The two ones have different origins: the type is the default, the amount is 1.5 cut to 1.
  EXPECT_EQ(codec.fromRow(couponWith("payments", Json::array({Json{{"amount", 1.5}}}))).payments[0],
            (FiscalPayment{1, 1}));
}

TEST(FiscalCouponCodec, RefusesRowsOfTheWrongShape) {
  const FiscalCouponCodec codec;
  // Each row breaks one rule: a missing key, a number for text, text for a number, an unreadable
  // date, a list entry that is no object, an object in place of a list, a bad value inside an
  // item, and a number too large for an integer. They must all end in the same exception type, so
  // a caller has one to catch.
  const std::vector<Json> rows{
      Json{{"id", "fc1"}, {"company_id", "c1"}},
      couponWith("device_id", 5),
      couponWith("coupon_id", "12"),
      couponWith("status", 1),
      couponWith("issued_at", "not a day"),
      couponWith("items", Json::array({1})),
      couponWith("payments", Json{{"type", 1}}),
      couponWith("items", Json::array({Json{{"quantity", "2"}}})),
      couponWith("total", 1e300),
  };
  for (const Json& row : rows) EXPECT_THROW(codec.fromRow(row), std::invalid_argument) << row.dump();
}

TEST(FiscalDeviceCodec, DefaultsRoundTripAndIdentifier) {
  const FiscalDeviceCodec codec;
  const FiscalDevice bare = codec.fromRow(Json{{"id", "fd1"}, {"company_id", "c1"}});
  // The minimal row equals a device built from its two ids alone, so the codec's defaults and
  // those of the struct have to change together.
  EXPECT_EQ(bare, (FiscalDevice{.id = QStringLiteral("fd1"), .companyId = QStringLiteral("c1")}));
  EXPECT_FALSE(bare.isActive());
  EXPECT_FALSE(bare.isProduction());
  EXPECT_EQ(bare.branchId, 1);
  EXPECT_EQ(bare.posId, 1);
  EXPECT_FALSE(bare.certificatePem);

  const FiscalDevice full{.id = QStringLiteral("fd1"),
                          .companyId = QStringLiteral("c1"),
                          .environment = QStringLiteral("prod"),
                          .businessId = 811234567,
                          .branchId = 3,
                          .posId = 12,
                          .applicationId = 1234,
                          .operatorId = QStringLiteral("op1"),
                          .location = QStringLiteral("Prishtinë"),
                          .fiscalizationNo = QStringLiteral("FK-2026-000123"),
                          .certificatePem = QStringLiteral("-----BEGIN CERTIFICATE-----"),
                          .status = QStringLiteral("active"),
                          .lastCouponId = 77};
  const Json row = codec.toRow(full);
  // One column for each of the 13 fields set above; a new field has to raise this number.
  EXPECT_EQ(row.size(), 13u);
  EXPECT_EQ(row.begin().key(), "id");
  EXPECT_EQ(codec.fromRow(row), full);
  EXPECT_TRUE(codec.toRow(bare)["certificate_pem"].is_null());
  // Branch, business and till number in that order, joined by hyphens.
  EXPECT_EQ(full.sefIdentifier(), u"3-811234567-12");
  EXPECT_TRUE(full.isActive() && full.isProduction());

  Json fraction = row;
  fraction["branch_id"] = 4.7;
  EXPECT_EQ(codec.fromRow(fraction).branchId, 4);
  // The fractional branch_id was accepted just before, so the exception must come from the number
  // in operator_id.
  fraction["operator_id"] = 5;
  EXPECT_THROW(codec.fromRow(fraction), std::invalid_argument);
}

}  // namespace
}  // namespace vt
