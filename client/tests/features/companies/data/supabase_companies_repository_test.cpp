/*
 * Drives SupabaseCompaniesRepository against a fake hosted client, which records the requests it
 * receives and answers through callbacks that each test sets before making a call. A watched list
 * is read once at the start and again some time after a successful write, because the write sends
 * a RefreshEvent through the controller the fixture shares with the repository. Futures and
 * streams only move on while events run, so the checks come after drainEvents, waitFor or
 * runEventsUntil. The last test stands apart and asks the provider which repository the hosted
 * backend gets.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/data/supabase_companies_repository.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"
#include "platform/data/rest_error.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

using namespace std::chrono_literals;

const QString kFirm = QStringLiteral("firm-1");

// Going through Company::toRow gives the fake's answers the same columns the repository writes, so
// a renamed column needs no change here.
Json rowOf(const char* id, const char* name) {
  return Company{.id = QString::fromUtf8(id), .firmId = kFirm, .name = QString::fromUtf8(name)}.toRow();
}

QStringList namesOf(const QList<Company>& companies) {
  QStringList names;
  for (const Company& each : companies) names << each.name;
  return names;
}

// The condition is never true, so this runs for the whole time. Events are handled meanwhile, so a
// timer that falls due does fire, which a plain sleep would prevent.
void wait(std::chrono::milliseconds time) { runEventsUntil([] { return false; }, time); }

class SupabaseCompaniesTest : public ::testing::Test {
 protected:
  // The answer ignores the query and is already sorted from Z to A. A wrong order in the request
  // therefore shows only in the recorded query, not in the list.
  void SetUp() override {
    client->onSelect = [](const RestQuery&) {
      return Future<Json>::value(Json::array({rowOf("c3", "Gama"), rowOf("c2", "Beta"), rowOf("c1", "Alfa")}));
    };
  }

  // Members are initialised in declaration order, so client and refresh must stay above
  // repository, whose initialiser uses both.
  std::shared_ptr<test::FakeHostedData> client = std::make_shared<test::FakeHostedData>();
  StreamController<RefreshEvent> refresh{{.broadcast = true}};
  std::shared_ptr<SupabaseCompaniesRepository> repository =
      std::make_shared<SupabaseCompaniesRepository>(client, refresh);
};

TEST_F(SupabaseCompaniesTest, ListsEveryReadableCompanyFromZToAAndSelectsTheFirst) {
  // Declared before the container so that it is destroyed after it, and the store outlives the
  // providers that use it.
  test::TemporaryPreferences preferences;
  ProviderContainer container({
      currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = kFirm}),
      backendProvider.overrideWithValue(Backend::supabase),
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      companiesRepositoryProvider.overrideWithValue(repository),
  });
  // The first read starts the stream; its value is there only once the events have been drained.
  container.read(companiesStreamProvider);
  drainEvents();

  ASSERT_EQ(client->selects.size(), 1u);
  EXPECT_EQ(client->selects[0].table(), "companies");
  // Neither the read nor the channel listener below is narrowed to a firm, although the signed-in
  // user has one.
  EXPECT_EQ(client->selects[0].readItems(),
            (QList<RestQuery::Item>{{"select", "*"}, {"order", "name.desc.nullslast"}}));
  ASSERT_EQ(client->channels.size(), 1u);
  ASSERT_EQ(client->channels[0]->listeners().size(), 1u);
  EXPECT_EQ(client->channels[0]->listeners()[0].table, "companies");
  EXPECT_FALSE(client->channels[0]->listeners()[0].filter);

  EXPECT_EQ(namesOf(container.read(companiesStreamProvider).requireValue()), (QStringList{"Gama", "Beta", "Alfa"}));
  // No choice was stored in the fresh preferences, so the selection falls to the first company
  // listed, c3.
  EXPECT_EQ(container.read(selectedCompanyIdProvider), QStringLiteral("c3"));
}

TEST_F(SupabaseCompaniesTest, DeleteCallsTheProcedureAndTheListIsReadAgainAfterTheDebounce) {
  test::StreamRecorder<QList<Company>> recorder;
  auto subscription = recorder.listenTo(repository->watch(kFirm));
  drainEvents();
  ASSERT_EQ(client->selects.size(), 1u);

  // Keeps the procedure unanswered until complete is called, so the time while it is still running
  // can be observed.
  Completer<Json> answer;
  client->onRpc = [&](const QString&, const Json&) { return answer.future(); };
  Future<void> removing = repository->remove(QStringLiteral("c3"));
  // Checked before any event runs, so remove has to send its call at once rather than on a later
  // turn.
  ASSERT_EQ(client->rpcs.size(), 1u);
  EXPECT_EQ(client->rpcs[0].name, "delete_company");
  EXPECT_EQ(client->rpcs[0].args, (Json{{"p_id", "c3"}}));
  EXPECT_TRUE(client->removes.empty());
  // Longer than the 145 ms checked below, so a read scheduled when the call was sent would have
  // shown up by now.
  wait(200ms);
  EXPECT_EQ(client->selects.size(), 1u) << "nothing is read while the procedure runs";

  // Set before the procedure is answered, so that the second read already finds c3 gone.
  client->onSelect = [](const RestQuery&) {
    return Future<Json>::value(Json::array({rowOf("c2", "Beta"), rowOf("c1", "Alfa")}));
  };
  // Started before the answer, so the measured time includes the whole delay between the signal
  // and the new read.
  QElapsedTimer clock;
  clock.start();
  answer.complete(nullptr);
  waitFor(removing);
  drainEvents();
  EXPECT_EQ(client->selects.size(), 1u) << "not read at once";
  // The first recorded list came from the initial read and the second follows the delete; two
  // seconds is only the upper limit.
  ASSERT_TRUE(runEventsUntil([&] { return recorder.values.size() == 2; }, 2s));
  EXPECT_GE(clock.elapsed(), 145);
  EXPECT_EQ(namesOf(recorder.values[1]), (QStringList{"Beta", "Alfa"}));
}

TEST_F(SupabaseCompaniesTest, OnlySuccessfulWritesSignalAndNoneAfterDispose) {
  test::StreamRecorder<RefreshEvent> heard;
  auto subscription = heard.listenTo(refresh.stream());
  const Company gama = Company::fromRow(rowOf("c3", "Gama"));

  // The table lacks a column: the row goes without it, and the write counts.
  client->onUpsert = [](const QString&, const Json& row) {
    // Fails while the row has the column and succeeds without it, so one upsert makes two
    // requests: the full row, then the same row less sector.
    if (row.contains("sector"))
      return Future<void>::error(std::make_exception_ptr(
          RestError(400, "PGRST204", "Could not find the 'sector' column of 'companies' in the schema cache")));
    return Future<void>::value();
  };
  waitFor(repository->upsert(gama));
  drainEvents();
  ASSERT_EQ(client->upserts.size(), 2u);
  EXPECT_FALSE(client->upserts[1].contains("sector"));
  EXPECT_EQ(client->upserts[1]["name"], "Gama");
  // One signal for the two requests, since the failed first try does not count as a write.
  EXPECT_EQ(heard.values.size(), 1u);

  // A refusal for lack of rights, unlike a missing column, is not retried and reaches the caller
  // as a RestError.
  const auto refused = [] { return std::make_exception_ptr(RestError(403, "42501", "denied")); };
  client->onUpsert = [&](const QString&, const Json&) { return Future<void>::error(refused()); };
  client->onRpc = [&](const QString&, const Json&) { return Future<Json>::error(refused()); };
  EXPECT_THROW(waitFor(repository->upsert(gama)), RestError);
  EXPECT_THROW(waitFor(repository->remove(QStringLiteral("c3"))), RestError);
  drainEvents();
  EXPECT_EQ(heard.values.size(), 1u);

  // Closes the refresh stream, as heard.done shows below, but later writes must still go through
  // without trying to signal.
  repository->dispose();
  client->onUpsert = [](const QString&, const Json&) { return Future<void>::value(); };
  client->onRpc = [](const QString&, const Json&) { return Future<Json>::value(nullptr); };
  waitFor(repository->upsert(gama));
  waitFor(repository->remove(QStringLiteral("c3")));
  drainEvents();
  // Two from the missing column, one refused and one after dispose make four; the procedure was
  // called once refused and once after dispose.
  EXPECT_EQ(client->upserts.size(), 4u) << "still written";
  EXPECT_EQ(client->rpcs.size(), 2u);
  EXPECT_EQ(heard.values.size(), 1u);
  EXPECT_TRUE(heard.done);
}

TEST(CompaniesRepositoryProvider, TheHostedBackendGetsTheHostedRepository) {
  // Declared first so the folder is removed last, after the client whose session path lies in it.
  QTemporaryDir folder;
  auto hosted = std::make_shared<HostedClient>(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("vt_key"),
                                               folder.filePath(QStringLiteral("session.json")));
  ProviderContainer container({
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(hosted),
  });
  EXPECT_TRUE(std::dynamic_pointer_cast<SupabaseCompaniesRepository>(container.read(companiesRepositoryProvider)));
}

}  // namespace
}  // namespace vt
