#include <gtest/gtest.h>

#include <vector>

#include "company_records_isolation.h"
#include "features/assets/data/fixed_asset_codec.h"
#include "features/deadlines/data/tax_agreement_codec.h"

// The fixed assets' and tax agreements' tables under the isolation check of
// company_records_isolation_test.cpp, in a file of their own so that each file
// compiles the repositories of two entity types.

namespace vt::test {
namespace {

const std::vector<IsolationCase>& assetCases() {
  static const std::vector<IsolationCase> cases = {
      isolated<FixedAsset, FixedAssetCodec>([](const QString& id, const QString& companyId) {
        return FixedAsset{.id = id, .companyId = companyId, .name = "Golf 7", .purchaseDate = QDate(2024, 3, 15),
                          .cost = 18500, .category = AssetCategory::vehicles, .plate = "01-123-AB"};
      }),
      isolated<TaxAgreement, TaxAgreementCodec>([](const QString& id, const QString& companyId) {
        return TaxAgreement{.id = id, .companyId = companyId, .signedOn = QDate(2025, 3, 10), .total = 600,
                            .months = 2, .firstDue = QDate(2025, 4, 15),
                            .instalments = TaxAgreement::schedule(600, 0, 2, QDate(2025, 4, 15), QDate(2025, 3, 10))};
      }),
  };
  return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(AssetTables, CompanyRecordsIsolation, ::testing::ValuesIn(assetCases()), tableOf);

}  // namespace vt::test
