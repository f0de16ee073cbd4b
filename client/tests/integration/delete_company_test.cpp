#include <gtest/gtest.h>

#include <algorithm>

#include "db/connection.h"
#include "features/bank/data/bank_codecs.h"
#include "features/companies/data/supabase_companies_repository.h"
#include "features/rent/data/rent_codec.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

bool lists(const QList<Company>& companies, const QString& id) {
  return std::any_of(companies.begin(), companies.end(), [&](const Company& c) { return c.id == id; });
}

TEST(DeleteCompany, RemovesTheCompanyWithItsRowsFromEveryList) {
  const Member& owner = accounts().ownerA;
  const Member& colleague = accounts().colleagueA;
  auto client = signedIn(owner);
  SupabaseCompaniesRepository mine(client);
  SupabaseCompaniesRepository colleagues(signedIn(colleague));

  const Company company{.id = newId(), .firmId = q(owner.firmId), .name = "Dyqani Drita"};
  waitFor(mine.upsert(company));
  waitFor(client->upsert("bank_accounts",
                         BankAccountCodec().toRow({.id = newId(), .companyId = company.id, .name = "Arka"})));
  waitFor(client->upsert("rent_contracts",
                         RentContractCodec().toRow({.id = newId(), .companyId = company.id, .monthlyRent = 300})));

  StreamRecorder<QList<Company>> myLists, colleaguesLists;
  const Subscription mySubscription = myLists.listenTo(mine.watch(q(owner.firmId)));
  const Subscription colleaguesSubscription = colleaguesLists.listenTo(colleagues.watch(q(owner.firmId)));
  auto latest = [](const StreamRecorder<QList<Company>>& recorder) {
    return recorder.values.empty() ? QList<Company>() : recorder.values.back();
  };
  ASSERT_TRUE(runEventsUntil([&] { return lists(latest(myLists), company.id); }));
  // The colleague's list hears the owner's changes once its channel is joined.
  Company renamed = company;
  renamed.name = "Dyqani Drita 2";
  ASSERT_TRUE(
      writeUntilHeard([&] { return mine.upsert(renamed); }, [&] { return latest(colleaguesLists).contains(renamed); }));

  waitFor(mine.remove(company.id));
  EXPECT_TRUE(runEventsUntil([&] { return !lists(latest(myLists), company.id); }));
  EXPECT_TRUE(runEventsUntil([&] { return !lists(latest(colleaguesLists), company.id); }));
  EXPECT_TRUE(lists(latest(myLists), q(owner.companies[0])));
  EXPECT_TRUE(lists(latest(colleaguesLists), q(owner.companies[0])));
  EXPECT_TRUE(myLists.errors.empty() && colleaguesLists.errors.empty());

  vts::db::Connection database(TestBackend::get().conninfo());
  for (const char* table : {"companies", "bank_accounts", "rent_contracts"}) {
    const std::string column = std::string(table) == "companies" ? "id" : "company_id";
    auto left = database.exec("select count(*) from public." + std::string(table) + " where " + column + " = $1",
                              {company.id.toStdString()});
    EXPECT_EQ(left.number(0, 0), 0) << table;
  }
}

}  // namespace
}  // namespace vt::test
