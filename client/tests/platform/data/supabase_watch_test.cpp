/*
 * Checks watchQuery, which turns a read function and a list of tables into a stream that reads
 * again when a table changes. Listening opens one channel and starts the first read; later
 * changes, refresh events and channel joins ask for another, gathered by a debounce and never run
 * beside a read in progress. Most tests count reads through a fake client. Some let real time pass
 * with wait, while those about exact timing replace the timer with one that moves when the test
 * advances a clock variable.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "platform/async/wait_for.h"
#include "platform/data/supabase_watch.h"
#include "support/fake_hosted_data.h"
#include "support/stepped_timer.h"

namespace vt {
namespace {

using namespace std::chrono_literals;

// The condition is never true, so events are processed for the whole time given. This is how a
// test shows that nothing more happens.
void wait(std::chrono::milliseconds time) { runEventsUntil([] { return false; }, time); }

class WatchQueryTest : public testing::Test {
 protected:
  std::shared_ptr<test::FakeHostedData> client = std::make_shared<test::FakeHostedData>();
  int reads = 0;
  // Each read yields its own number, so a recorded list of 1, 2 tells both how many reads were
  // delivered and in what order.
  std::function<Future<int>()> counting = [this] { return Future<int>::value(++reads); };
};

TEST_F(WatchQueryTest, ReadsAtOnceWhenListenedAndListensToEveryTableOnOneChannel) {
  auto stream = watchQuery<int>(client, counting, {"invoices", "partners"});
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(client->channels.empty());

  test::StreamRecorder<int> recorder;
  auto subscription = recorder.listenTo(stream);
  EXPECT_EQ(reads, 1);
  drainEvents();  // no timer has run: the first value is not debounced
  EXPECT_EQ(recorder.values, std::vector<int>{1});

  ASSERT_EQ(client->channels.size(), 1u);
  const auto& channel = *client->channels[0];
  // The name joins the tables in the order given and ends in 16 digits, which keep apart the
  // channels of two watches on the same tables.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^watch:invoices,partners:\\d{16}$")).match(channel.name()).hasMatch())
      << channel.name().toStdString();
  EXPECT_TRUE(channel.isSubscribed());
  ASSERT_EQ(channel.listeners().size(), 2u);
  EXPECT_EQ(channel.listeners()[0].table, "invoices");
  EXPECT_EQ(channel.listeners()[1].table, "partners");
  for (const auto& listener : channel.listeners()) {
    EXPECT_EQ(listener.event, PostgresChangeEvent::all);
    EXPECT_EQ(listener.schema, "public");
    EXPECT_FALSE(listener.filter);
  }
  // The stream takes a single listener; a second attempt is an error and does not start another
  // read.
  EXPECT_THROW(recorder.listenTo(stream), std::logic_error);
}

TEST_F(WatchQueryTest, FiltersOnlyWhenBothColumnAndValueAreGiven) {
  struct Case {
    std::optional<QString> column;
    std::optional<QString> value;
    std::optional<QString> filter;
  };
  const std::vector<Case> cases{{"company_id", "c-1", "company_id=eq.c-1"},
                                {"company_id", std::nullopt, std::nullopt},
                                {std::nullopt, "c-1", std::nullopt},
                                {std::nullopt, std::nullopt, std::nullopt}};
  for (const auto& [column, value, filter] : cases) {
    // A client per case, so the channel at index 0 belongs to this case and not to an earlier one.
    auto local = std::make_shared<test::FakeHostedData>();
    auto subscription =
        watchQuery<int>(local, counting, {"items"}, {.filterColumn = column, .filterValue = value}).listen({});
    ASSERT_EQ(local->channels.size(), 1u);
    EXPECT_EQ(local->channels[0]->listeners().at(0).filter, filter) << column.value_or("-").toStdString();
  }
}

TEST_F(WatchQueryTest, StreamsStartedTogetherGetChannelsOfTheirOwn) {
  auto first = watchQuery<int>(client, counting, {"items"}).listen({});
  auto second = watchQuery<int>(client, counting, {"items"}).listen({});
  ASSERT_EQ(client->channels.size(), 2u);
  EXPECT_NE(client->channels[0]->name(), client->channels[1]->name());
}

TEST_F(WatchQueryTest, ABurstOfChangesGivesOneReadAfterTheLastOfThem) {
  test::StreamRecorder<int> recorder;
  auto subscription = recorder.listenTo(watchQuery<int>(client, counting, {"invoices"}));
  drainEvents();
  QElapsedTimer clock;
  clock.start();
  client->change("invoices");
  wait(50ms);
  client->change("invoices");
  wait(50ms);
  client->change("invoices");
  const qint64 third = clock.elapsed();
  // If the pauses stretched on a busy machine, a gap between two changes could be long enough for
  // a read of its own, and the checks below would fail for no fault of the watch.
  if (third >= 140) GTEST_SKIP() << "the events could not be spaced closely enough on this machine";
  EXPECT_EQ(reads, 1);

  ASSERT_TRUE(runEventsUntil([&] { return reads == 2; }, 2s));
  // Measured from the third change, not the first: each change starts the quiet period again.
  EXPECT_GE(clock.elapsed() - third, 145);
  wait(300ms);
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(recorder.values, (std::vector<int>{1, 2}));
}

TEST_F(WatchQueryTest, AfterCancellingNothingArrivesTheReadIsAbandonedAndTheChannelIsRemoved) {
  Completer<int> running;
  CancelToken readsToken;
  test::StreamRecorder<int> recorder;
  auto subscription = recorder.listenTo(watchQuery<int>(client, [&] {
    ++reads;
    // Keeps the token in force while the read is being started, which is the one that cancelling
    // the subscription must cancel.
    readsToken = CancelScope::current();
    return running.future();
  }, {"invoices"}));
  ASSERT_EQ(client->channels.size(), 1u);
  client->change("invoices");  // a re-read is pending as well
  EXPECT_FALSE(readsToken.isCancelled());
  subscription.cancel();
  EXPECT_TRUE(readsToken.isCancelled());
  // The cancellation stays within the read's scope and does not leak into the caller's.
  EXPECT_FALSE(CancelScope::current().isCancelled());

  ASSERT_EQ(client->removedChannels.size(), 1u);
  EXPECT_EQ(client->removedChannels[0], client->channels[0]);
  // The abandoned read still finishes and the table still changes, but neither may reach the
  // recorder or start a second read.
  running.complete(5);
  client->change("invoices");
  wait(300ms);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(recorder.values.empty());
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(WatchQueryTest, AFailedReadIsAnErrorAndLaterEventsReadAgain) {
  StreamController<RefreshEvent> refresh({.broadcast = true});
  test::StreamRecorder<int> recorder;
  auto subscription = recorder.listenTo(watchQuery<int>(
      client,
      [&]() -> Future<int> {
        // Thrown from the function itself rather than returned as a failed future; the watch must
        // deliver it as a stream error all the same and stay open.
        if (++reads == 1) throw std::runtime_error("offline");
        return Future<int>::value(7);
      },
      {"items"}, {.refresh = refresh.stream()}));
  drainEvents();
  EXPECT_EQ(recorder.errors, std::vector<QString>{"offline"});

  refresh.add({});
  ASSERT_TRUE(runEventsUntil([&] { return !recorder.values.empty(); }, 2s));
  EXPECT_EQ(recorder.values, std::vector<int>{7});
  EXPECT_FALSE(recorder.done);
}

TEST_F(WatchQueryTest, OneReadAtATimeAndWhatChangedMeanwhileIsReadRightAfterIt) {
  StreamController<RefreshEvent> refresh({.broadcast = true});
  std::vector<Completer<int>> running;
  test::StreamRecorder<int> recorder;
  auto subscription = recorder.listenTo(watchQuery<int>(client, [&] {
    running.emplace_back();
    return running.back().future();
  }, {"items"}, {.refresh = refresh.stream()}));
  // Two refreshes, each followed by a pause well beyond the debounce, arrive while the first read
  // is still open. They must wait for it, so there is still one read.
  refresh.add({});
  wait(300ms);
  refresh.add({});
  wait(300ms);
  ASSERT_EQ(running.size(), 1u);

  // A read that fails also makes way for the waiting one. The two refreshes count as one request,
  // so the total stays at two reads.
  running[0].completeError(std::make_exception_ptr(std::runtime_error("failed")));
  ASSERT_TRUE(runEventsUntil([&] { return running.size() == 2; }, 2s));
  EXPECT_EQ(recorder.errors.size(), 1u);
  running[1].complete(2);
  drainEvents();
  wait(300ms);
  EXPECT_EQ(running.size(), 2u);
  EXPECT_EQ(recorder.values, std::vector<int>{2});
}

TEST_F(WatchQueryTest, TheFirstReadWaitsForTheJoinAndAJoinAfterAReconnectReadsAgain) {
  struct Case {
    const char* name;
    bool joinIsLate;
  };
  for (const auto& [name, joinIsLate] : {Case{"join in time", false}, Case{"join late", true}}) {
    SCOPED_TRACE(name);
    client = std::make_shared<test::FakeHostedData>();
    client->joinOnSubscribe = false;
    reads = 0;
    std::chrono::steady_clock::time_point now;
    std::vector<test::SteppedTimer*> timers;
    // Moves the clock, lets every timer made so far notice it, then runs the events that follow.
    // The timers belong to the watch and the pointers are borrowed, so this is called while the
    // subscription is alive.
    auto pass = [&](std::chrono::milliseconds time) {
      now += time;
      for (auto* timer : timers) timer->check();
      drainEvents();
    };
    auto subscription = watchQuery<int>(client, counting, {"items"}, {.timer = [&] {
      auto made = std::make_unique<test::SteppedTimer>(now);
      timers.push_back(made.get());
      return made;
    }}).listen({});
    EXPECT_EQ(reads, 0);
    if (joinIsLate) {
      // Without a join the first read starts anyway once firstJoinWait has passed.
      pass(firstJoinWait);
      EXPECT_EQ(reads, 1) << "no join is waited for long";
    }
    client->channels.at(0)->joined();
    // A join that comes after a read may follow changes that read missed.
    EXPECT_EQ(reads, 1);
    // In the late case the join asks for a debounced second read. In the timely case the join
    // itself started the first read and nothing more is due.
    pass(watchDebounce);
    EXPECT_EQ(reads, joinIsLate ? 2 : 1);
    // Running past the join wait again shows that it does not add a read after the join has come.
    pass(firstJoinWait);
    EXPECT_EQ(reads, joinIsLate ? 2 : 1);

    // A second join on the same channel stands for a reconnect, during which changes may have been
    // missed, so both cases gain exactly one read.
    client->channels.at(0)->joined();
    pass(watchDebounce);
    EXPECT_EQ(reads, joinIsLate ? 3 : 2);
  }
}

using test::SteppedTimer;

TEST_F(WatchQueryTest, ChangesEvery50MsAreStillReadWithinASecond) {
  std::chrono::steady_clock::time_point now;
  SteppedTimer* timer = nullptr;
  std::vector<std::chrono::steady_clock::time_point> readTimes;
  test::StreamRecorder<int> recorder;
  auto subscription = recorder.listenTo(watchQuery<int>(
      client,
      [&] {
        readTimes.push_back(now);
        return Future<int>::value(static_cast<int>(readTimes.size()));
      },
      {"journal_entries"},
      {.timer = [&] {
        auto made = std::make_unique<SteppedTimer>(now);
        timer = made.get();
        return made;
      }}));
  drainEvents();

  std::vector<std::chrono::steady_clock::time_point> changes;
  for (int step = 0; step < 100; ++step) {  // 5 s of changes, one every 50 ms
    changes.push_back(now);
    client->change("journal_entries");
    drainEvents();
    // Steps of 10 ms let a timer fire close to its due time; one jump of 50 ms would make the
    // recorded read times coarser.
    for (int ms = 0; ms < 50; ms += 10) {
      now += 10ms;
      timer->check();
      drainEvents();
    }
  }
  // Gives the read asked for by the last changes time to start.
  now += 2s;
  timer->check();
  drainEvents();

  // With the debounce alone, changes 50 ms apart would put the read off until they stopped,
  // leaving two reads in all. The longest wait is what forces reads in between.
  ASSERT_GE(readTimes.size(), 6u);
  for (const auto& change : changes) {
    // Read times ascend, so this finds the first read that can contain the change. One at the same
    // instant does not count, as it may have started before the change.
    const auto read = std::find_if(readTimes.begin(), readTimes.end(), [&](auto at) { return at > change; });
    ASSERT_NE(read, readTimes.end());
    EXPECT_LE(*read - change, watchLongestWait);
  }
  EXPECT_EQ(recorder.values.size(), readTimes.size());
}

}  // namespace
}  // namespace vt
