#include <gtest/gtest.h>

#include <vector>

#include "company_records_isolation.h"
#include "features/items/data/items_codec.h"
#include "features/partners/data/partners_codec.h"
#include "hosted_accounts.h"

namespace vt::test {
namespace {

const std::vector<IsolationCase>& isolationCases() {
  static const std::vector<IsolationCase> cases = {
      isolated<Partner, PartnerCodec>([](const QString& id, const QString& companyId) {
        return Partner{.id = id, .companyId = companyId, .name = "Drita SH.P.K.", .kind = PartnerKind::customer};
      }),
      isolated<Item, ItemCodec>([](const QString& id, const QString& companyId) {
        return Item{.id = id, .companyId = companyId, .name = "Vaj ulliri 1 L", .tracksStock = true, .stock = 12};
      }),
  };
  return cases;
}

}  // namespace

TEST_P(CompanyRecordsIsolation, ARecordOfOneFirmIsInvisibleAndUnwritableToAnother) {
  auto a = signedIn(accounts().ownerA);
  auto b = signedIn(accounts().ownerB);
  const QString companyOfA = newCompany(*a, accounts().ownerA.firmId);
  GetParam().check(a, b, companyOfA);
}

INSTANTIATE_TEST_SUITE_P(Tables, CompanyRecordsIsolation, ::testing::ValuesIn(isolationCases()), tableOf);

}  // namespace vt::test
