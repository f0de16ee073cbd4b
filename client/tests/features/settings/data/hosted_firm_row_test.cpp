#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "features/settings/data/banks_repository.h"
#include "features/settings/data/firm_row.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_error.h"
#include "platform/data/supabase_watch.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

using namespace std::chrono_literals;

const QString kFirm = QStringLiteral("firm-1");

// The column a read of "firms" asks for.
QString columnOf(const RestQuery& query) { return query.readItems().at(0).second; }

// Counts the recorded reads of one column. It relies on the select item being the first in each
// query, since columnOf looks at nothing else.
int readsOf(const test::FakeHostedData& client, const char* column) {
  return static_cast<int>(std::count_if(client.selects.begin(), client.selects.end(),
                                        [&](const RestQuery& query) { return columnOf(query) == column; }));
}

// The four hosted streams of one firm over a stand-in that answers with
// `rows` whatever column is asked for.
struct HostedFirm {
  // Listening is what triggers the reads, in the order the tests later index them: office company,
  // office flag, name, banks. The answer is set before the first listen, and the closing drain
  // delivers the first values, so a test starts with four finished reads.
  explicit HostedFirm(Json rows) {
    // The rows are captured by copy because the constructor's parameter is gone by the time later
    // reads call this.
    client->onSelect = [rows](const RestQuery&) { return Future<Json>::value(rows); };
    subscriptions.push_back(officeCompany.listenTo(settings.watchOfficeCompany(kFirm)));
    subscriptions.push_back(isOffice.listenTo(settings.watchIsOffice(kFirm)));
    subscriptions.push_back(name.listenTo(settings.watchName(kFirm)));
    subscriptions.push_back(banksShown.listenTo(banks.watch(kFirm)));
    drainEvents();
  }

  // Members are built in this order: the row needs the client, and both repositories need the row.
  std::shared_ptr<test::FakeHostedData> client = std::make_shared<test::FakeHostedData>();
  std::shared_ptr<FirmRow> row = hostedFirmRow(client);
  FirmSettingsRepository settings{row};
  BanksRepository banks{row};
  test::StreamRecorder<std::optional<QString>> officeCompany;
  test::StreamRecorder<bool> isOffice;
  test::StreamRecorder<QString> name;
  test::StreamRecorder<QStringList> banksShown;
  // Declared last so that it is destroyed first, which drops the subscriptions while the recorders
  // they feed still exist.
  std::vector<Subscription> subscriptions;
};

TEST(HostedFirmRow, ReadsEachColumnOfTheFirmsRowLive) {
  HostedFirm firm(Json::array({{{"id", "firm-1"}, {"office_company_id", "c1"}}}));
  // Fatal on purpose: the lines below index the four reads directly.
  ASSERT_EQ(firm.client->selects.size(), 4u);
  for (const RestQuery& query : firm.client->selects) {
    EXPECT_EQ(query.table(), "firms");
    EXPECT_EQ(query.readItems(),
              (QList<RestQuery::Item>{{"select", columnOf(query)}, {"id", "eq.firm-1"}, {"limit", "1"}}));
  }
  EXPECT_EQ((QStringList{columnOf(firm.client->selects[0]), columnOf(firm.client->selects[1]),
                         columnOf(firm.client->selects[2]), columnOf(firm.client->selects[3])}),
            (QStringList{"office_company_id", "is_office", "name", "banks"}));
  ASSERT_EQ(firm.client->channels.size(), 4u);
  for (const auto& channel : firm.client->channels) {
    EXPECT_EQ(channel->listeners().at(0).table, "firms");
    EXPECT_EQ(channel->listeners().at(0).filter, "id=eq.firm-1");
  }
  EXPECT_EQ(firm.officeCompany.values, (std::vector<std::optional<QString>>{QStringLiteral("c1")}));

  firm.client->change("firms");
  // A change to the table makes each of the four streams read once more, 4 + 4 = 8. The reread
  // comes after a delay, so the test waits for it instead of draining once.
  ASSERT_TRUE(runEventsUntil([&] { return firm.client->selects.size() == 8; }, 2s));
}

TEST(HostedFirmRow, AMissingRowOrValueReadsAsTheDefaults) {
  struct Case {
    const char* label;
    Json rows;
    std::optional<QString> officeCompany;
    bool isOffice;
    QString name;
    QStringList banks;
  };
  const QStringList own{QStringLiteral("Zeta"), QStringLiteral("Alfa Bank")};
  // A missing row, a missing column and a null must be indistinguishable to the user. Items of a
  // bank list that are not strings are skipped one by one, so "Zeta", 3, null, "Alfa Bank" leaves
  // two names; a value that is no list at all gives the defaults.
  const std::vector<Case> cases{
      {"no row", Json::array(), std::nullopt, false, "", defaultBanks()},
      {"no columns", Json::array({{{"id", "firm-1"}}}), std::nullopt, false, "", defaultBanks()},
      {"nulls",
       Json::array({{{"name", nullptr}, {"is_office", nullptr}, {"office_company_id", nullptr}, {"banks", nullptr}}}),
       std::nullopt, false, "", defaultBanks()},
      {"values",
       Json::array(
           {{{"name", "Zyra"}, {"is_office", true}, {"office_company_id", "c1"}, {"banks", {"Zeta", "Alfa Bank"}}}}),
       QStringLiteral("c1"), true, "Zyra", own},
      {"empty bank list", Json::array({{{"banks", Json::array()}}}), std::nullopt, false, "", defaultBanks()},
      {"bank list with other items", Json::array({{{"banks", {"Zeta", 3, nullptr, "Alfa Bank"}}}}), std::nullopt, false,
       "", own},
      {"banks not a list", Json::array({{{"banks", "Zeta"}}}), std::nullopt, false, "", defaultBanks()},
  };
  for (const Case& c : cases) {
    HostedFirm firm(c.rows);
    // Comparing the whole recording also proves that each stream gave exactly one value, with no
    // default sent ahead of the answer.
    EXPECT_EQ(firm.officeCompany.values, std::vector<std::optional<QString>>{c.officeCompany}) << c.label;
    EXPECT_EQ(firm.isOffice.values, std::vector<bool>{c.isOffice}) << c.label;
    EXPECT_EQ(firm.name.values, std::vector<QString>{c.name}) << c.label;
    EXPECT_EQ(firm.banksShown.values, std::vector<QStringList>{c.banks}) << c.label;
  }
}

TEST(HostedFirmRow, WritesUpdateTheFirmsRowAndOnlyTheWrittenColumnsAreReadAgain) {
  HostedFirm firm(Json::array({{{"id", "firm-1"}}}));
  waitFor(firm.settings.setOfficeCompany(kFirm, QStringLiteral("c1")));
  waitFor(firm.settings.setIsOffice(kFirm, false));
  waitFor(firm.banks.save(kFirm, {QStringLiteral("Zeta"), QStringLiteral("Alfa Bank")}));
  waitFor(firm.banks.save(kFirm, {}));
  ASSERT_EQ(firm.client->updates.size(), 4u);
  for (const auto& update : firm.client->updates) {
    EXPECT_EQ(update.filters.table(), "firms");
    EXPECT_EQ(update.filters.filterItems(), (QList<RestQuery::Item>{{"id", "eq.firm-1"}}));
  }
  EXPECT_EQ(firm.client->updates[0].values, (Json{{"office_company_id", "c1"}}));
  EXPECT_EQ(firm.client->updates[1].values, (Json{{"is_office", false}}));
  EXPECT_EQ(firm.client->updates[2].values, (Json{{"banks", {"Zeta", "Alfa Bank"}}}));
  // Clearing the banks stores an empty list, not null. The defaults are put in when reading, as
  // the table of cases above shows, and are never written to the row.
  EXPECT_EQ(firm.client->updates[3].values, (Json{{"banks", Json::array()}}));

  ASSERT_TRUE(runEventsUntil(
      [&] {
        return readsOf(*firm.client, "office_company_id") == 2 && readsOf(*firm.client, "is_office") == 2 &&
               readsOf(*firm.client, "banks") >= 2;
      },
      2s));
  // The name was not written, so its only read is the one made on opening.
  EXPECT_EQ(readsOf(*firm.client, "name"), 1);
}

TEST(HostedFirmRow, AFailedUpdateRisesAndReadsNothingAgain) {
  HostedFirm firm(Json::array());
  // Set after the streams have started, so the four opening reads succeed and only the updates
  // fail.
  firm.client->onUpdate = [](const RestQuery&, const Json&) {
    return Future<void>::error(std::make_exception_ptr(RestError(403, "42501", "denied")));
  };
  EXPECT_THROW(waitFor(firm.settings.setIsOffice(kFirm, true)), RestError);
  EXPECT_THROW(waitFor(firm.settings.setOfficeCompany(kFirm, QStringLiteral("c1"))), RestError);
  drainEvents();
  // Rereads are delayed by the debounce, so checking at once would pass even if one were pending.
  // Twice that time lets a wrongly scheduled read show up.
  QTest::qWait(2 * watchDebounce.count());
  EXPECT_EQ(firm.client->selects.size(), 4u);
}

TEST(HostedFirmRow, TheHostedBackendReadsTheServerNotTheLocalRow) {
  QTemporaryDir folder;
  // Points at a local port where no server is expected to answer, so a read over the network has
  // to end in an error.
  auto hosted = std::make_shared<HostedClient>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("vt_key"),
                                               folder.filePath(QStringLiteral("session.json")));
  ProviderContainer container({
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(hosted),
  });
  auto settings = container.read(firmSettingsRepositoryProvider);
  bool failed = false;
  std::optional<QString> name;
  auto listening = settings->watchName(kFirm).listen([&](const QString& value) { name = value; },
                                                     [&](std::exception_ptr) { failed = true; });
  // Stops on either outcome, so a wrong source shows up as a name at once instead of as a timeout.
  // The local row would have delivered a name without any error.
  ASSERT_TRUE(runEventsUntil([&] { return failed || name; }, 5s));
  EXPECT_TRUE(failed);
  EXPECT_EQ(name, std::nullopt);
}

}  // namespace
}  // namespace vt
