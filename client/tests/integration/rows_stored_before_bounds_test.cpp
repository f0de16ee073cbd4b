#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "db/connection.h"
#include "features/assets/data/assets_repository.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "features/rent/data/rent_repository.h"
#include "features/rentacar/data/rentals_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// The row of `list` with `id`; null when the list has none.
template <class List>
auto* rowOf(const List& list, const QString& id) {
  for (const auto& row : list)
    if (row.id == id) return &row;
  return static_cast<decltype(&*list.begin())>(nullptr);
}

// Rows stored before the tables bounded their amounts and days (written here
// past the tables' triggers, as they stood then): a rental, its car and an
// extra of 1e308, a lease of 1e308 a month from the year 294000 that ends
// "infinity", and a declaration of 1e308. Every list the program shows them
// in loads whole and holds the row: no list stops at it.
TEST(RowsStoredBeforeTheBounds, LoadInTheirListsAsStored) {
  const Member& member = accounts().ownerA;
  auto client = signedIn(member);
  const QString company = newCompany(*client, member.firmId);
  const std::string id = company.toStdString();
  {
    vts::db::Connection database(TestBackend::get().conninfo());
    database.execScript("set session_replication_role = replica");
    database.exec("insert into public.fixed_assets (id, company_id, name, purchase_date, category, daily_rate)"
                  " values ($1 || '-car', $1, 'Golf', '2024-03-15', 'vehicles', 1e308)",
                  {id});
    database.exec("insert into public.vehicle_rentals (id, company_id, asset_id, partner_name, picked_at, due_at,"
                  " daily_rate, deposit, extras_items, status) values ($1 || '-rental', $1, $1 || '-car', 'Arben',"
                  " '2025-07-01T08:00:00Z', '2025-07-04T08:00:00Z', 1e308, 1e308,"
                  " '[{\"name\": \"Ski\", \"amount\": 1e308}]', 'closed')",
                  {id});
    database.exec("insert into public.rent_contracts (id, company_id, partner_name, monthly_rent, starts_on, ends_on)"
                  " values ($1 || '-lease', $1, 'Agron', 1e308, '294000-01-01', 'infinity')",
                  {id});
    database.exec("insert into public.declarations (id, company_id, type, period, boxes, total)"
                  " values ($1 || '-declaration', $1, 'TV', '2025-03', '{\"TVSH 18 %\": 1e308}', 1e308)",
                  {id});
    database.execScript("set session_replication_role = origin");
  }

  TemporaryPreferences preferences;
  ProviderContainer container(memberOverrides(member, client, preferences.store()));
  std::vector<Subscription> listening;
  listening.push_back(container.listen(companiesStreamProvider, {}));
  ASSERT_TRUE(runEventsUntil([&] {
    const auto* companies = container.read(companiesStreamProvider).valueOrNull();
    return companies && rowOf(*companies, company) != nullptr;
  }));
  waitFor(container.notifier(selectedCompanyIdProvider).select(company));
  listening.push_back(container.listen(rentalsStreamProvider, {}));
  listening.push_back(container.listen(assetsStreamProvider, {}));
  listening.push_back(container.listen(rentsStreamProvider, {}));
  listening.push_back(container.listen(firmDeclarationsProvider, {}));
  const auto settled = [&](const auto& provider) {
    const auto& value = container.read(provider);
    return value.hasValue() || value.hasError();
  };
  ASSERT_TRUE(runEventsUntil([&] {
    return settled(rentalsStreamProvider) && settled(assetsStreamProvider) && settled(rentsStreamProvider) &&
           settled(firmDeclarationsProvider);
  }));

  const auto* rental = rowOf(container.read(rentalsStreamProvider).requireValue(), company + "-rental");
  ASSERT_NE(rental, nullptr);
  EXPECT_EQ(rental->dailyRate, 1e308);
  EXPECT_EQ(rental->deposit, 1e308);
  ASSERT_EQ(rental->extrasItems.size(), 1);
  EXPECT_EQ(rental->extrasItems[0].amount, 1e308);
  const auto* car = rowOf(container.read(assetsStreamProvider).requireValue(), company + "-car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->dailyRate, 1e308);
  const auto* lease = rowOf(container.read(rentsStreamProvider).requireValue(), company + "-lease");
  ASSERT_NE(lease, nullptr);
  EXPECT_EQ(lease->monthlyRent, 1e308);
  EXPECT_EQ(lease->startsOn, QDate(294000, 1, 1));
  EXPECT_FALSE(lease->endsOn.has_value()) << "an end that never comes";
  const auto* declaration =
      rowOf(container.read(firmDeclarationsProvider).requireValue(), company + "-declaration");
  ASSERT_NE(declaration, nullptr);
  EXPECT_EQ(declaration->total, 1e308);

  // Written back as they read, they are refused naming the column.
  const auto refused = [&](const std::function<Future<void>()>& write) {
    try {
      waitFor(write());
    } catch (const std::exception& error) {
      return QString::fromUtf8(error.what());
    }
    return QString();
  };
  EXPECT_TRUE(refused([&] { return container.read(rentRepositoryProvider)->upsert(*lease); })
                  .contains(QStringLiteral("rent_contracts.")));
}

}  // namespace
}  // namespace vt::test
