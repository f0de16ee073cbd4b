/*
 * Checks how a tax agreement is turned into a JSON row and back. A complete agreement must survive
 * the round trip unchanged, optional columns fall back to defaults, and a row lacking a required
 * day is refused with std::invalid_argument.
 */
#include "features/deadlines/data/tax_agreement_codec.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vt::test {
namespace {

TEST(TaxAgreementCodecTest, RoundTripsThePlanAndReadsMissingColumnsAsDefaults) {
  const TaxAgreementCodec codec;
  TaxAgreement agreement{.id = "a",
                         .companyId = "c1",
                         .number = "MP-1",
                         .signedOn = QDate(2025, 3, 10),
                         .total = 1000,
                         .downPercent = 10,
                         .months = 2,
                         .firstDue = QDate(2025, 4, 15)};
  // Ten percent of 1000 gives the down payment of 100, numbered 0 and due on the signing day; two
  // parts of 450 follow.
  agreement.instalments = TaxAgreement::schedule(1000, 10, 2, agreement.firstDue, agreement.signedOn);
  agreement.instalments[0].paidOn = QDate(2025, 3, 11);
  const Json row = codec.toRow(agreement);
  EXPECT_EQ(row["instalments"][0].dump(), R"({"n":0,"due":"2025-03-10","amount":100.0,"paid_on":"2025-03-11"})");
  // An unpaid instalment leaves the key out instead of writing null.
  EXPECT_FALSE(row["instalments"][1].contains("paid_on"));
  EXPECT_EQ(codec.fromRow(row), agreement);

  // The unknown status "late" reads as active instead of failing the row.
  const TaxAgreement bare = codec.fromRow(Json::parse(
      R"({"id": "a", "company_id": "c1", "signed_on": "2025-03-10", "first_due": "2025-04-15", "status": "late"})"));
  EXPECT_EQ(bare.months, 12);
  EXPECT_EQ(bare.status, AgreementStatus::active);
  EXPECT_TRUE(bare.instalments.isEmpty());
}

TEST(TaxAgreementCodecTest, RowsWithoutTheirDaysAreRefused) {
  const TaxAgreementCodec codec;
  // In turn: no signing day, an instalment without its due day, and an instalment that is a number
  // instead of an object.
  for (const char* text : {R"({"id": "a", "company_id": "c1", "first_due": "2025-04-15"})",
                           R"({"id": "a", "company_id": "c1", "signed_on": "2025-03-10", "first_due": "2025-04-15",
                               "instalments": [{"n": 1, "amount": 5}]})",
                           R"({"id": "a", "company_id": "c1", "signed_on": "2025-03-10", "first_due": "2025-04-15",
                               "instalments": [1]})"})
    EXPECT_THROW(codec.fromRow(Json::parse(text)), std::invalid_argument) << text;
}

}  // namespace
}  // namespace vt::test
