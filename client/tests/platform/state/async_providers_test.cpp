/*
 * Checks how streams, futures and commands appear as AsyncValue states, and which earlier data
 * stays beside a loading or failed state. Data survives a reload or a failure while the inputs are
 * the same, and is dropped once the stream belongs to another key. The tests feed
 * StreamControllers and Completers by hand, let drainEvents() deliver the result, then compare
 * what the container reads or what a listener recorded. Subscriptions are held for as long as a
 * provider must live, since one without listeners or keepAlive is disposed.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <list>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/async/awaitables.h"
#include "platform/async/stream.h"
#include "platform/async/wait_for.h"
#include "platform/state/state.h"

namespace vt {
namespace {

enum class Kind { loading, data, error };

// Reduces a state to one kind by the branch that when() takes. A loading state that still carries
// earlier data counts as data, and a failed one with earlier data counts as error, so tests that
// care about a reload ask isLoading() as well.
template <class T>
Kind kindOf(const AsyncValue<T>& value) {
  return value.when([](const auto&) { return Kind::data; }, [](const auto&) { return Kind::error; },
                    [] { return Kind::loading; });
}

TEST(StreamProvider, GoesFromLoadingToDataToErrorKeepingTheLastData) {
  StreamController<int> source({.broadcast = true});
  StreamProvider<int> numbers([&](Ref&) { return source.stream(); });
  ProviderContainer container;
  std::vector<AsyncValue<int>> states;
  // The final true has the listener called at once with the current state, which is why states[0]
  // is the loading state before any event has been sent.
  auto subscription = container.listen(
      numbers, [&](const AsyncValue<int>*, const AsyncValue<int>& next) { states.push_back(next); }, {}, true);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(kindOf(states[0]), Kind::loading);

  source.add(7);
  // Lets the event travel through the stream and the provider to the listener before the states
  // are counted.
  drainEvents();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(kindOf(states[1]), Kind::data);
  EXPECT_EQ(states[1].requireValue(), 7);

  source.addError(std::make_exception_ptr(std::runtime_error("offline")));
  drainEvents();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(kindOf(states[2]), Kind::error);
  EXPECT_EQ(states[2].errorText(), "offline");
  // The failed state holds the error and the last data together, so a reader has to ask for the
  // error and not take a present value as success.
  ASSERT_TRUE(states[2].valueOrNull());
  EXPECT_EQ(*states[2].valueOrNull(), 7);
}

TEST(StreamProvider, ReloadingKeepsThePreviousDataAndDropsTheOldStream) {
  int streamsOpened = 0;
  int streamsClosed = 0;
  // Copies of a controller share one stream: the builder returns the stream of its local copy, and
  // the test feeds it through the copy kept here.
  std::vector<StreamController<int>> sources;
  StreamProvider<int> numbers([&](Ref& ref) {
    ++streamsOpened;
    // Cancelling is how the provider lets go of a stream, so this counter shows whether the old
    // one was dropped on reload.
    StreamController<int> controller({.onCancel = [&] { ++streamsClosed; }});
    sources.push_back(controller);
    ref.onDispose([] {});
    return controller.stream();
  });
  ProviderContainer container;
  auto subscription = container.listen(numbers, {});
  sources.back().add(1);
  drainEvents();
  // Rebuilds the provider without changing an input, so the 1 already received stays readable
  // while the second stream has sent nothing.
  container.invalidate(numbers);
  drainEvents();
  const auto& reloading = container.read(numbers);
  EXPECT_TRUE(reloading.isLoading());
  EXPECT_TRUE(reloading.isRefreshing());
  EXPECT_EQ(*reloading.valueOrNull(), 1);
  EXPECT_EQ(streamsOpened, 2);
  EXPECT_EQ(streamsClosed, 1);
  sources[0].add(99);  // the old stream no longer reaches the provider
  sources[1].add(2);
  drainEvents();
  EXPECT_EQ(container.read(numbers).requireValue(), 2);
}

// The company a keyed stream reads.
class Selected : public Notifier<QString> {
 public:
  // The first build selects K0, so listening to a provider that watches this key puts a K0 entry
  // into the test's map of sources.
  QString build() override { return QStringLiteral("K0"); }
  // A new key rebuilds the providers that watch this one, and that counts as a change of inputs,
  // unlike invalidate(), which repeats the same ones.
  void select(const QString& key) { setState(key); }
};

TEST(StreamProvider, AStreamForOtherInputsNeverCarriesTheRowsOfTheOnesBefore) {
  NotifierProvider<Selected> selected;
  std::map<QString, StreamController<QStringList>> sources;
  StreamProvider<QStringList> rows([&](Ref& ref) {
    const QString key = ref.watch(selected);
    // Each build replaces the controller for its key, so after a retry of A the test has to look
    // it up again with at("A"); one held from before would feed the abandoned stream.
    sources.insert_or_assign(key, StreamController<QStringList>({.broadcast = true}));
    return sources.at(key).stream();
  });
  ProviderContainer container;
  std::vector<AsyncValue<QStringList>> states;
  auto subscription = container.listen(
      rows, [&](const AsyncValue<QStringList>*, const AsyncValue<QStringList>& next) { states.push_back(next); });
  sources.at("K0").add({"K0-1", "K0-2"});
  drainEvents();
  ASSERT_EQ(container.read(rows).requireValue(), QStringList({"K0-1", "K0-2"}));

  // Switching clears the value at once; A's failure is an error with nothing
  // of K0's beside it, and so is every state passed on the way.
  container.notifier(selected).select(QStringLiteral("A"));
  drainEvents();
  EXPECT_TRUE(container.read(rows).isLoading());
  EXPECT_FALSE(container.read(rows).hasValue());
  sources.at("A").addError(std::make_exception_ptr(std::runtime_error("offline")));
  drainEvents();
  EXPECT_EQ(kindOf(container.read(rows)), Kind::error);
  EXPECT_FALSE(container.read(rows).hasValue());
  // states[0] is K0's own data, received while K0 was still selected. From index 1 on, no state
  // may carry a value, which also catches one shown only briefly during the switch.
  for (std::size_t i = 1; i < states.size(); ++i) EXPECT_FALSE(states[i].hasValue()) << i;

  // A retry of A (same inputs) reads A again; its rows then show, and a
  // later failure of A keeps A's own rows.
  container.invalidate(rows);
  drainEvents();
  sources.at("A").add({"A-1"});
  drainEvents();
  EXPECT_EQ(container.read(rows).requireValue(), QStringList({"A-1"}));
  sources.at("A").addError(std::make_exception_ptr(std::runtime_error("offline")));
  drainEvents();
  // The inputs are still A's, so this failure keeps the value, while the failure right after the
  // switch had none to keep.
  ASSERT_TRUE(container.read(rows).hasValue());
  EXPECT_EQ(*container.read(rows).valueOrNull(), QStringList({"A-1"}));
}

// A value worked out of a keyed stream's first list, as the account mapping
// is out of the company's mapping rows.
Future<QString> joined(Future<QStringList> rows) { co_return (co_await rows).join(u','); }

TEST(FutureProvider, AValueOverAKeyedStreamNeverOutlivesTheInputsItCameFrom) {
  // The switch alone; and a retry of the value just before the switch, which
  // leaves it to be rebuilt when the stream has not yet heard of the switch.
  for (const bool retriedJustBefore : {false, true}) {
    SCOPED_TRACE(retriedJustBefore ? "retried just before" : "the switch alone");
    NotifierProvider<Selected> selected;
    std::map<QString, StreamController<QStringList>> sources;
    StreamProvider<QStringList> rows(
        [&](Ref& ref) {
          const QString key = ref.watch(selected);
          // Keeps a controller that is already there, so a retry listens to the same broadcast
          // stream again instead of opening a new one.
          if (!sources.count(key)) sources.emplace(key, StreamController<QStringList>({.broadcast = true}));
          return sources.at(key).stream();
        },
        {.keepAlive = true});
    // watchFuture() hands the builder a future of the rows and also keeps the dependency: the
    // switch of key and the later "A-2" both lead to a new build.
    FutureProvider<QString> first([&](Ref& ref) { return joined(ref.watchFuture(rows)); }, {.keepAlive = true});
    ProviderContainer container;
    std::vector<AsyncValue<QString>> states;
    auto subscription = container.listen(
        first, [&](const AsyncValue<QString>*, const AsyncValue<QString>& next) { states.push_back(next); });
    sources.at("K0").add({"K0-1", "K0-2"});
    drainEvents();
    ASSERT_EQ(container.read(first).requireValue(), "K0-1,K0-2");

    if (retriedJustBefore) container.invalidate(first);
    // Taken after the retry and before the switch, because earlier states may hold K0's rows; the
    // loop below checks only what is passed on from here.
    const std::size_t before = states.size();
    container.notifier(selected).select(QStringLiteral("A"));
    drainEvents();
    EXPECT_TRUE(container.read(first).isLoading());
    EXPECT_FALSE(container.read(first).hasValue());
    sources.at("A").addError(std::make_exception_ptr(std::runtime_error("offline")));
    drainEvents();
    EXPECT_EQ(kindOf(container.read(first)), Kind::error);
    EXPECT_FALSE(container.read(first).hasValue());
    for (std::size_t i = before; i < states.size(); ++i) EXPECT_FALSE(states[i].hasValue()) << i;

    // A's own rows, once read, stay beside a later failure of A.
    container.invalidate(rows);
    drainEvents();
    sources.at("A").add({"A-1"});
    drainEvents();
    EXPECT_EQ(container.read(first).requireValue(), "A-1");
    sources.at("A").add({"A-2"});
    drainEvents();
    EXPECT_EQ(container.read(first).requireValue(), "A-2");
    container.invalidate(first);
    // Read without draining first, so the kept value has to be there right after invalidate(). The
    // null check makes a lost value fail as an empty string instead of dereferencing null.
    EXPECT_EQ(container.read(first).valueOrNull() ? *container.read(first).valueOrNull() : QString(), "A-2")
        << "a retry of the same inputs keeps the value shown";
  }
}

TEST(FutureProvider, NewDataOfAWatchedStreamKeepsTheValueShownWhileItIsWorkedOn) {
  StreamController<int> source({.broadcast = true});
  StreamProvider<int> rows([&](Ref&) { return source.stream(); });
  // Gets one completer for each build, oldest first, so back() belongs to the build that is
  // waiting now.
  std::list<Completer<int>> pending;
  FutureProvider<int> doubled([&](Ref& ref) -> Future<int> {
    // Null until the stream has sent something, so the first build stays pending. The value 1
    // completes its build at once with 2, while the value 2 leaves its build open until the test
    // completes it.
    const int* value = ref.watch(rows).valueOrNull();
    Completer<int>& completer = pending.emplace_back();
    if (value && *value == 1) completer.complete(2);
    return completer.future();
  });
  ProviderContainer container;
  auto subscription = container.listen(doubled, [](const AsyncValue<int>*, const AsyncValue<int>&) {});
  source.add(1);
  drainEvents();
  ASSERT_EQ(container.read(doubled).requireValue(), 2);

  // The same inputs with newer data: the figure stays on screen while the
  // new one is worked out, it does not fall back to a bare loading state.
  source.add(2);
  drainEvents();
  // Loading and having a value are not exclusive: the old figure 2 stays readable until the
  // pending build completes with 4.
  EXPECT_TRUE(container.read(doubled).isLoading());
  ASSERT_TRUE(container.read(doubled).hasValue());
  EXPECT_EQ(*container.read(doubled).valueOrNull(), 2);
  pending.back().complete(4);
  drainEvents();
  EXPECT_EQ(container.read(doubled).requireValue(), 4);
}

TEST(FutureProvider, LoadsThenHoldsTheValueOrTheErrorAndReportsFailures) {
  class Observer : public ProviderObserver {
   public:
    // Called for failures only, so the provider that ends in 42 must leave no name behind.
    void providerDidFail(const ProviderBase& provider, const std::exception_ptr&, ProviderContainer&) override {
      names.push_back(QString::fromStdString(provider.displayName()));
    }
    std::vector<QString> names;
  };
  auto observer = std::make_shared<Observer>();
  FutureProvider<int> answer([](Ref&) -> Future<int> {
    auto slept = delay(std::chrono::milliseconds(1));
    co_await slept;
    co_return 42;
  });
  FutureProvider<int> broken(
      [](Ref&) -> Future<int> {
        auto slept = delay(std::chrono::milliseconds(1));
        co_await slept;
        throw std::runtime_error("denied");
      },
      {.name = "brokenProvider"});
  ProviderContainer container({}, {observer});
  auto a = container.listen(answer, {});
  auto b = container.listen(broken, {});
  EXPECT_TRUE(container.read(answer).isLoading());
  // readFuture() completes when the provider settles: waitFor returns the value here and rethrows
  // the build's error for the broken one.
  EXPECT_EQ(waitFor(container.readFuture(answer)), 42);
  EXPECT_THROW(waitFor(container.readFuture(broken)), std::runtime_error);
  EXPECT_EQ(container.read(broken).errorText(), "denied");
  // Exactly one entry: awaiting the failed provider and then reading it must not report the
  // failure again.
  EXPECT_EQ(observer->names, std::vector<QString>{"brokenProvider"});
}

TEST(FutureProvider, AnAsyncBuildStopsWhenTheProviderIsDisposed) {
  // Holds the build at its co_await, so that the provider can be disposed while the coroutine is
  // suspended.
  Completer<void> gate;
  int resumed = 0;
  FutureProvider<int> slow([&](Ref&) -> Future<int> {
    auto opened = gate.future();
    co_await opened;
    ++resumed;
    co_return 1;
  });
  ProviderContainer container;
  { auto subscription = container.listen(slow, {}); }
  drainEvents();
  EXPECT_FALSE(container.exists(slow));
  // Opening the gate would resume a build that was still alive. As resumed stays 0, code after a
  // co_await in a build cannot be counted on to run once the provider is gone.
  gate.complete();
  drainEvents();
  EXPECT_EQ(resumed, 0);
}

// A controller in the way features write them: a command sets loading, runs,
// and ends in data or error, telling its caller whether it worked.
class SaveController : public AsyncNotifier<void> {
 public:
  // Finishes without waiting for anything, so the notifier settles in data before a command is
  // started.
  Future<void> build() override { co_return; }

  // The caller learns of a failure from the false in the future, which does not throw; the error
  // itself is found in the notifier's state.
  Future<bool> save(std::function<Future<void>()> work) { return runCommand(*this, std::move(work)); }
};

// Fails only after it has suspended once. The coroutine keeps the pointer and not the text, so the
// message has to outlive the wait, as a string literal does.
Future<void> failing(const char* message) {
  auto slept = delay(std::chrono::milliseconds(1));
  co_await slept;
  throw std::runtime_error(message);
}

TEST(AsyncNotifierProvider, CommandsPassThroughLoadingToDataOrError) {
  AsyncNotifierProvider<SaveController> controller;
  ProviderContainer container;
  auto subscription = container.listen(controller, {});
  // Lets the build settle first, so that the loading state seen below comes from the command and
  // not from the build.
  waitFor(container.readFuture(controller));

  Completer<void> written;
  // The command sets loading before it returns its future, as the state is read right after the
  // call with no drain between.
  auto saving = container.notifier(controller).save([&] { return written.future(); });
  EXPECT_TRUE(container.read(controller).isLoading());
  written.complete();
  EXPECT_TRUE(waitFor(saving));
  EXPECT_FALSE(container.read(controller).isLoading());
  EXPECT_FALSE(container.read(controller).hasError());

  EXPECT_FALSE(waitFor(container.notifier(controller).save([] { return failing("save failed"); })));
  EXPECT_EQ(container.read(controller).errorText(), "save failed");
  // Work that fails before it returns a future fails the command the same way.
  EXPECT_FALSE(waitFor(container.notifier(controller).save([]() -> Future<void> { throw std::runtime_error("no"); })));
  EXPECT_EQ(container.read(controller).errorText(), "no");
}

TEST(AsyncNotifierProvider, ACommandOutlivesItsDisposedNotifierAndSetsNoState) {
  AsyncNotifierProvider<SaveController> controller;
  ProviderContainer container;
  Completer<void> written;
  // Declared outside the block so that the command's future outlives the subscription that keeps
  // the notifier alive.
  Future<bool> saving;
  {
    auto subscription = container.listen(controller, {});
    saving = container.notifier(controller).save([&] { return written.future(); });
  }
  container.flush();
  EXPECT_FALSE(container.exists(controller));
  // The work ends after the notifier is gone. Unlike a build, the command runs on and reports
  // true, and its final state must not bring the provider back to life.
  written.complete();
  EXPECT_TRUE(waitFor(saving));
  EXPECT_FALSE(container.exists(controller));
}

TEST(AsyncValue, RefreshingKeepsTheLastValue) {
  auto data = AsyncValue<int>::data(3);
  auto refreshing = AsyncValue<int>::loading().copyWithPrevious(data);
  EXPECT_TRUE(refreshing.isRefreshing());
  // Loading with the earlier 3 takes the data branch of when(), so a refresh goes on showing the
  // value.
  EXPECT_EQ(kindOf(refreshing), Kind::data);
  auto failed = AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("x"))).copyWithPrevious(data);
  EXPECT_EQ(kindOf(failed), Kind::error);
  EXPECT_EQ(*failed.valueOrNull(), 3);
  // With nothing earlier to carry over, requireValue() throws at once; it does not wait for data.
  EXPECT_THROW(AsyncValue<int>::loading().requireValue(), std::logic_error);
}

}  // namespace
}  // namespace vt
