/*
 * Checks how a company's account mapping is turned into a database row and back. Only accounts
 * that differ from the defaults are written, and reading fills the rest in again, so a round trip
 * gives the same mapping. Rows without a usable company id or with a mapping of the wrong shape
 * are refused with an exception.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <stdexcept>

#include "features/ledger/data/account_mapping_codec.h"
#include "platform/data/column_values.h"

namespace vt {

TEST(AccountMappingCodec, WritesOverridesOnlyAndReadsThemBack) {
  const AccountMappingCodec codec;
  const CompanyAccountMapping stored{
      .companyId = QStringLiteral("c1"),
      .mapping = AccountMapping()
                     .set(AccountPurpose::payables, QStringLiteral("2010"))
                     .set(AccountPurpose::receivables, QStringLiteral("1200")),
  };
  // A millisecond of room on either side keeps rounding in the written time from failing the range
  // check below.
  const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
  const Json row = codec.toRow(stored);
  const QDateTime after = QDateTime::currentDateTimeUtc().addMSecs(1);

  // The time differs on each run, so the row's own value is put into the expected text.
  // Receivables were set to 1200, which is the default, and so are missing from the mapping.
  EXPECT_EQ(row.dump(), Json::parse(R"({"id": "c1", "company_id": "c1", "mapping": {"payables": "2010"},
                                        "updated_at": )" +
                                    row["updated_at"].dump() + "}")
                            .dump());
  const std::string updatedAt = row["updated_at"].get<std::string>();
  EXPECT_EQ(updatedAt.back(), 'Z');
  const auto written = dateOf(row["updated_at"]);
  ASSERT_TRUE(written);
  EXPECT_LE(before, *written);
  EXPECT_GE(after, *written);

  EXPECT_EQ(codec.table(), QStringLiteral("account_mappings"));
  EXPECT_EQ(codec.id(stored), QStringLiteral("c1"));
  EXPECT_EQ(codec.companyId(stored), QStringLiteral("c1"));
  const CompanyAccountMapping read = codec.fromRow(row);
  EXPECT_EQ(read.companyId, QStringLiteral("c1"));
  EXPECT_EQ(read.mapping.of(AccountPurpose::payables), QStringLiteral("2010"));
  // Not in the row, so this comes from the defaults.
  EXPECT_EQ(read.mapping.of(AccountPurpose::receivables), QStringLiteral("1200"));
}

TEST(AccountMappingCodec, ReadsAMissingMappingAsDefaultsAndRefusesOtherShapes) {
  const AccountMappingCodec codec;
  // Null, absent and empty all mean no overrides; the row's id is not needed either.
  for (const char* text : {R"({"company_id": "c1", "mapping": null})", R"({"company_id": "c1"})",
                           R"({"company_id": "c1", "mapping": {}})"}) {
    const CompanyAccountMapping read = codec.fromRow(Json::parse(text));
    EXPECT_EQ(read.companyId, QStringLiteral("c1")) << text;
    EXPECT_TRUE(read.mapping.isDefault()) << text;
  }
  // In turn: no company id, a company id that is a number, a mapping that is text, and a row that
  // is no object.
  for (const char* text : {R"({"id": "c1", "mapping": {}})", R"({"company_id": 5})",
                           R"({"company_id": "c1", "mapping": "payables=2010"})", R"([])"}) {
    EXPECT_THROW(codec.fromRow(Json::parse(text)), std::invalid_argument) << text;
  }
}

}  // namespace vt
