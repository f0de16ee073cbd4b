/*
 * Checks how PartnerCodec turns a Partner into a Json row and back, and which rows it turns down.
 * A partner with non-default values goes through toRow and fromRow and has to come back equal,
 * while shorter rows show what fromRow fills in by itself. Rows that lack a key or hold the wrong
 * type have to throw std::invalid_argument. The rows for reading are built from one shared minimal
 * row, and the last test pins how a partner's kind answers the customer and supplier questions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "features/partners/data/partners_codec.h"

namespace vt {
namespace {

// The smallest row fromRow accepts: without id, company_id or name it throws, and the remaining
// columns fall back to defaults.
const Json kKeys{{"id", "p1"}, {"company_id", "c1"}, {"name", "Drita SH.P.K."}};

// Works on a copy, so kKeys stays intact for the other rows; a column already in kKeys is
// replaced, a new one is added.
Json keysWith(const char* column, const Json& value) {
  Json row = kKeys;
  row[column] = value;
  return row;
}

TEST(PartnerCodec, WritesEveryColumnInOrderAndReadsItBack) {
  const PartnerCodec codec;
  // Country, term, kind and the flags differ from the Partner defaults, so a column lost on the
  // way shows up as an inequality.
  const Partner buyer{.id = QStringLiteral("p1"),
                      .companyId = QStringLiteral("c1"),
                      .name = QStringLiteral("Arben \"Beni\" Gashi"),
                      .kind = PartnerKind::customer,
                      .nui = QStringLiteral("810111222"),
                      .fiscalNumber = QStringLiteral("600111222"),
                      .vatNumber = QStringLiteral("330111222"),
                      .address = QStringLiteral("Rr. Nëna Terezë 5"),
                      .city = QStringLiteral("Pejë"),
                      .country = QStringLiteral("Shqipëri"),
                      .email = QStringLiteral("arben@example.com"),
                      .phone = QStringLiteral("+383 44 111 222"),
                      .paymentTermDays = 0,
                      .isIndividual = true,
                      .isArchived = true,
                      .idNumber = QStringLiteral("1234567890"),
                      .licenseNumber = QStringLiteral("L-77"),
                      .documentNote = QStringLiteral("Letërnjoftim")};
  const Json row = codec.toRow(buyer);
  // Comparing the dumped text, not Json values, also pins the column order and the escaping of the
  // quotes in the name.
  EXPECT_EQ(row.dump(),
            R"({"id":"p1","company_id":"c1","name":"Arben \"Beni\" Gashi","kind":"customer","nui":"810111222",)"
            R"("fiscal_number":"600111222","vat_number":"330111222","address":"Rr. Nëna Terezë 5","city":"Pejë",)"
            R"("country":"Shqipëri","email":"arben@example.com","phone":"+383 44 111 222","payment_term_days":0,)"
            R"("is_individual":true,"is_archived":true,"id_number":"1234567890","license_number":"L-77",)"
            R"("document_note":"Letërnjoftim"})");
  EXPECT_EQ(codec.fromRow(row), buyer);
  EXPECT_EQ(codec.table(), QStringLiteral("partners"));
  EXPECT_EQ(codec.id(buyer), QStringLiteral("p1"));
  EXPECT_EQ(codec.companyId(buyer), QStringLiteral("c1"));

  for (PartnerKind kind : {PartnerKind::supplier, PartnerKind::both}) {
    Partner other = buyer;
    other.kind = kind;
    EXPECT_EQ(codec.fromRow(codec.toRow(other)), other);
  }
  // A partner left at its defaults has to survive the round trip too.
  EXPECT_EQ(codec.fromRow(codec.toRow(Partner{.id = "p2", .companyId = "c1", .name = "X"})),
            (Partner{.id = "p2", .companyId = "c1", .name = "X"}));
}

TEST(PartnerCodec, MissingAndNullColumnsReadAsTheDefaults) {
  const PartnerCodec codec;
  const Partner defaults{.id = QStringLiteral("p1"), .companyId = QStringLiteral("c1"), .name = "Drita SH.P.K."};
  // The later comparisons use Partner's own defaults on both sides, so the expected values are
  // pinned here first.
  ASSERT_EQ(defaults.kind, PartnerKind::both);
  ASSERT_EQ(defaults.country, QStringLiteral("Kosovë"));
  ASSERT_EQ(defaults.paymentTermDays, 30);
  Json nulls = kKeys;
  const Json written = codec.toRow(defaults);
  // Column names come from toRow, so a column added there is tried as null as well; the three keys
  // are skipped because a null name is refused.
  for (const auto& [column, value] : written.items())
    if (!kKeys.contains(column)) nulls[column] = nullptr;
  EXPECT_EQ(codec.fromRow(kKeys), defaults);
  EXPECT_EQ(codec.fromRow(nulls), defaults);
  EXPECT_EQ(codec.fromRow(keysWith("kind", "customer")).kind, PartnerKind::customer);
}

TEST(PartnerCodec, RefusesARowItCannotRead) {
  const PartnerCodec codec;
  // One fault per row: a missing or null key, a kind in the wrong case, text where a number or
  // bool belongs, and an array instead of an object.
  const std::vector<Json> unreadable = {
      Json{{"company_id", "c1"}, {"name", "X"}},
      Json{{"id", "p1"}, {"name", "X"}},
      Json{{"id", "p1"}, {"company_id", "c1"}},
      keysWith("name", nullptr),
      keysWith("id", 7),
      keysWith("kind", "Customer"),
      keysWith("kind", 1),
      keysWith("payment_term_days", "30"),
      keysWith("is_archived", "true"),
      Json::array(),
  };
  for (const Json& row : unreadable) EXPECT_THROW(codec.fromRow(row), std::invalid_argument) << row.dump();
}

TEST(PartnerKind, BothCountsAsCustomerAndAsSupplier) {
  EXPECT_TRUE((Partner{.kind = PartnerKind::customer}).isCustomer());
  EXPECT_FALSE((Partner{.kind = PartnerKind::customer}).isSupplier());
  EXPECT_FALSE((Partner{.kind = PartnerKind::supplier}).isCustomer());
  EXPECT_TRUE((Partner{.kind = PartnerKind::supplier}).isSupplier());
  EXPECT_TRUE((Partner{.kind = PartnerKind::both}).isCustomer());
  EXPECT_TRUE((Partner{.kind = PartnerKind::both}).isSupplier());
}

}  // namespace
}  // namespace vt
