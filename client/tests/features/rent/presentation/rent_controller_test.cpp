/*
 * Drives RentController against the local backend and checks what a run leaves in the journal and
 * on the leases. postMonth writes the entries first and then marks the month through the
 * repository, so a failure or a colleague's edit can fall between the two steps. ScriptedLeases
 * brings these about on demand, and the fixture reads results back through the same providers the
 * page listens to. Those reads come from streams, so pending events are drained before each of
 * them.
 */
#include "features/rent/presentation/rent_controller.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/ledger/data/journal_repository.h"
#include "features/rent/data/local_rent_repository.h"
#include "features/rent/data/rent_codec.h"
#include "features/rent/data/rent_entries.h"
#include "features/rent/data/rent_repository.h"
#include "features/rent/domain/rent_month.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QString kCompany = QStringLiteral("c1");
const QDate kMarch(2026, 3, 1);
const QDate kApril(2026, 4, 1);

// Starts on 10 January with no end, so January and February are covered but unposted when a test
// posts March; a run that caught up on old months would show.
RentContract lease(const char* id, double rent) {
  return {.id = QString::fromUtf8(id),
          .companyId = kCompany,
          .partnerId = QStringLiteral("p1"),
          .partnerName = QStringLiteral("Agron Berisha"),
          .monthlyRent = rent,
          .startsOn = QDate(2026, 1, 10),
          .description = QStringLiteral("Lokali")};
}

// The local leases, with a list that can be held back or failed and a
// posted-month write that can fail or let a colleague write first.
class ScriptedLeases : public RentRepository {
 public:
  ScriptedLeases() : inner_(std::make_shared<LocalRentRepository>(std::make_shared<const RentContractCodec>())) {}

  Stream<QList<RentContract>> watch(const QString& companyId) override {
    // heldList is looked at when watch is called, so a test must fill it before start() builds the
    // container whose providers subscribe.
    return heldList ? heldList->stream() : inner_->watch(companyId);
  }
  Stream<QList<RentContract>> watchMany(const QStringList& ids) override { return inner_->watchMany(ids); }
  Future<void> upsert(const RentContract& lease) override { return inner_->upsert(lease); }
  Future<void> remove(const QString& id) override { return inner_->remove(id); }
  void dispose() override { inner_->dispose(); }
  Future<void> markPosted(const QStringList& ids, const QDate& month) override {
    // The hook is cleared before it runs, so it fires for one call and cannot fire again from
    // within itself. It runs ahead of the failure check and so takes effect even when the mark
    // then fails.
    if (beforeMark) std::exchange(beforeMark, nullptr)();
    if (failingMarks > 0) {
      --failingMarks;
      // Fails before the inner repository is reached, so no lease in the list gets the month.
      return Future<void>::error(std::make_exception_ptr(std::runtime_error("connection lost")));
    }
    return inner_->markPosted(ids, month);
  }

  std::optional<StreamController<QList<RentContract>>> heldList;
  int failingMarks = 0;
  std::function<void()> beforeMark;

 private:
  std::shared_ptr<LocalRentRepository> inner_;
};

// The local backend with empty tables and company "c1" selected; the leases,
// the rent entries and the controller are listened to, as the page does.
class RentControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // Can be called again within a test to begin with providers that have read nothing. The leases
  // belong to the fixture and outlive the container, so rows stored earlier are still there. Old
  // subscriptions are dropped first, while the container they came from still exists.
  void start() {
    listening.clear();
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(AppUser{.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(std::nullopt),
        rentRepositoryProvider.overrideWithValue(std::shared_ptr<RentRepository>(leases)),
    });
    waitFor(container->read(companiesRepositoryProvider)
                ->upsert({.id = kCompany, .firmId = QStringLiteral("f1"), .name = "Alfa"}));
    // The company must exist and be selected before the streams below are listened to, as the
    // leases are watched by company.
    waitFor(container->notifier(selectedCompanyIdProvider).select(kCompany));
    listening.push_back(container->listen(rentsStreamProvider, {}));
    listening.push_back(container->listen(rentEntriesStreamProvider, {}));
    listening.push_back(container->listen(journalStreamProvider, {}));
    listening.push_back(container->listen(rentControllerProvider, {}));
    drainEvents();
  }

  // Writes straight to the repository, past the controller, then lets the watching stream deliver
  // the new list.
  void store(const QList<RentContract>& list) {
    for (const RentContract& each : list) waitFor(leases->upsert(each));
    drainEvents();
  }
  RentController& controller() { return container->notifier(rentControllerProvider); }
  // Returns what postMonth reported; the drain afterwards lets the lease and journal streams catch
  // up before a test reads them.
  bool run(QDate month) {
    const bool done = waitFor(controller().postMonth(month));
    drainEvents();
    return done;
  }
  QStringList entryIds() {
    drainEvents();
    QStringList ids;
    for (const JournalEntry& entry : container->read(journalStreamProvider).requireValue()) ids << entry.id;
    // Sorted so that comparisons do not depend on the order in which entries were written.
    ids.sort();
    return ids;
  }
  RentContract stored(const QString& id) {
    drainEvents();
    for (const RentContract& each : container->read(rentsStreamProvider).requireValue())
      if (each.id == id) return each;
    // Records a failure and hands back an empty lease, so the test goes on to its other checks
    // instead of stopping here.
    ADD_FAILURE() << "no lease " << id.toStdString();
    return {};
  }
  // Combines the current leases and posted entry ids through rentMonth, so due and covering
  // reflect what has reached the streams.
  RentMonth shown(QDate month) {
    drainEvents();
    return rentMonth(container->read(rentsStreamProvider).requireValue(),
                     container->read(rentEntriesStreamProvider).requireValue(), month);
  }

  test::TemporaryPreferences preferences;
  std::shared_ptr<ScriptedLeases> leases = std::make_shared<ScriptedLeases>();
  std::unique_ptr<ProviderContainer> container;
  // Declared after container so that it is destroyed first, and the subscriptions end before the
  // container does.
  std::vector<Subscription> listening;
};

TEST_F(RentControllerTest, AMonthCountsAsPostedByItsEntryWhicheverOrderMonthsArePosted) {
  store({lease("a", 450), lease("b", 333.33)});
  // March, then April: stepping back to March shows it posted.
  ASSERT_TRUE(run(kMarch));
  // A day inside the month works as the month: 20 April gives the April ids and a posted month of
  // 1 April.
  ASSERT_TRUE(run(QDate(2026, 4, 20)));
  EXPECT_EQ(entryIds(), (QStringList{"je-rent-a-2026-3", "je-rent-a-2026-4", "je-rent-b-2026-3", "je-rent-b-2026-4"}));
  EXPECT_EQ(shown(kMarch).due, 0);
  EXPECT_EQ(shown(kMarch).covering, 2);
  EXPECT_EQ(stored("a").postedThrough, kApril);

  // A third lease posted for April first still has March to post; posting
  // it writes March alone and leaves the last posted month at April.
  store({lease("c", 100)});
  ASSERT_TRUE(run(kApril));
  EXPECT_EQ(stored("c").postedThrough, kApril);
  EXPECT_EQ(shown(kMarch).due, 1);
  ASSERT_TRUE(run(kMarch));
  EXPECT_EQ(shown(kMarch).due, 0);
  EXPECT_EQ(stored("c").postedThrough, kApril);
  // Four entries for a and b, then April and March for c, make six; a and b were not written again
  // when c was posted.
  EXPECT_EQ(entryIds().size(), 6);
  EXPECT_TRUE(entryIds().contains("je-rent-c-2026-3"));

  // The same month again writes nothing new; no backlog is ever posted.
  ASSERT_TRUE(run(kApril));
  EXPECT_EQ(entryIds().size(), 6);
  EXPECT_FALSE(entryIds().contains("je-rent-a-2026-1"));
}

TEST_F(RentControllerTest, AFailedMonthWriteLeavesTheEntryAndTheNextRunDoublesNothing) {
  store({lease("a", 450), lease("b", 200)});
  // The entries are already in the journal when the mark fails, so the run reports false while
  // both entries stay and neither lease has a posted month.
  leases->failingMarks = 1;
  EXPECT_FALSE(run(kMarch));
  EXPECT_TRUE(container->read(rentControllerProvider).hasError());
  EXPECT_EQ(entryIds(), (QStringList{"je-rent-a-2026-3", "je-rent-b-2026-3"}));
  EXPECT_EQ(stored("a").postedThrough, std::nullopt);
  EXPECT_EQ(stored("b").postedThrough, std::nullopt);

  // Both entries exist by now, yet the run must still mark the month; skipping leases that are
  // already in the journal would leave postedThrough empty for good.
  ASSERT_TRUE(run(kMarch));
  EXPECT_EQ(entryIds(), (QStringList{"je-rent-a-2026-3", "je-rent-b-2026-3"}));
  EXPECT_EQ(stored("a").postedThrough, kMarch);
  EXPECT_EQ(stored("b").postedThrough, kMarch);
}

TEST_F(RentControllerTest, ARunWritesTheMonthAloneKeepingAColleaguesEdit) {
  store({lease("a", 450)});
  // Lands after the run has read the lease at 450 and before it marks the month. Writing back the
  // whole lease as read would undo the 500 and the account 5310.
  leases->beforeMark = [this] {
    RentContract edited = lease("a", 500);
    edited.account = QStringLiteral("5310");
    waitFor(leases->upsert(edited));
  };
  ASSERT_TRUE(run(kMarch));
  const RentContract now = stored("a");
  EXPECT_EQ(now.monthlyRent, 500);
  EXPECT_EQ(now.account, "5310");
  EXPECT_EQ(now.postedThrough, kMarch);

  // Saving the lease as the editor read it before the run keeps March.
  ASSERT_TRUE(waitFor(controller().save(lease("a", 520))));
  EXPECT_EQ(stored("a").monthlyRent, 520);
  EXPECT_EQ(stored("a").postedThrough, kMarch);
}

TEST_F(RentControllerTest, ARunWaitsForTheFirstListAndFailsWithItsError) {
  // Stored for real as well, because markPosted goes to the inner repository and not to the held
  // list.
  store({lease("a", 450)});
  leases->heldList.emplace();
  start();
  Future<bool> running = controller().postMonth(kMarch);
  // With no list delivered, the run must stay pending; taking the missing list for an empty one
  // would finish at once with nothing posted.
  drainEvents();
  EXPECT_FALSE(running.isCompleted());
  EXPECT_TRUE(container->read(rentControllerProvider).isLoading());
  leases->heldList->add({lease("a", 450)});
  EXPECT_TRUE(waitFor(running));
  EXPECT_EQ(entryIds(), QStringList{"je-rent-a-2026-3"});

  // A fresh stream and container are needed, since the earlier ones have already delivered a list
  // and the run would not have to wait.
  leases->heldList.emplace();
  start();
  Future<bool> failing = controller().postMonth(kApril);
  leases->heldList->addError(std::make_exception_ptr(std::runtime_error("no connection")));
  EXPECT_FALSE(waitFor(failing));
  EXPECT_EQ(container->read(rentControllerProvider).errorText(), "no connection");
}

}  // namespace
}  // namespace vt
