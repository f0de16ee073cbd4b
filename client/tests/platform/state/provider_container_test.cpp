/*
 * Checks the container that builds, keeps and disposes of provider values, and the Watcher that
 * ties a refresh callback to them. A change marks what depends on it, and the rebuild follows when
 * events are drained, so several changes before one drain cost one rebuild. A listener or a
 * dependent holds a provider; when the last one goes, it is disposed on a later drain or flush
 * unless it is kept alive. Values belong to the container and not to the provider objects, so two
 * containers can give different results for the same provider.
 */
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/async/wait_for.h"
#include "platform/state/state.h"

namespace vt {
namespace {

// A small notifier holding a number.
class Counter : public Notifier<int> {
 public:
  int build() override { return 0; }
  void increment() { setState(state() + 1); }
};

struct Failure {
  QString provider;
  QString message;
};

class RecordingObserver : public ProviderObserver {
 public:
  void providerDidFail(const ProviderBase& provider, const std::exception_ptr& error, ProviderContainer&) override {
    // Stores the error as text, so that a test can compare messages without rethrowing the
    // exception.
    failures.push_back({QString::fromStdString(provider.displayName()), errorMessage(error)});
  }
  std::vector<Failure> failures;
};

TEST(ProviderContainer, AChangedDependencyRebuildsItsDependentsOnce) {
  NotifierProvider<Counter> a({.name = "a"});
  NotifierProvider<Counter> b({.name = "b"});
  int sumBuilds = 0;
  Provider<int> sum([&](Ref& ref) {
    ++sumBuilds;
    return ref.watch(a) + ref.watch(b);
  });

  ProviderContainer container;
  std::vector<int> seen;
  // Listening builds the value at once, but the callback gets only later changes, so the first
  // sum, 0, is not in seen.
  auto subscription = container.listen(sum, [&](const int*, const int& next) { seen.push_back(next); });
  EXPECT_EQ(sumBuilds, 1);

  container.notifier(a).increment();
  container.notifier(b).increment();
  // Both increments are pending here, so the sum goes from 0 straight to 2; an intermediate 1
  // would show up in seen.
  drainEvents();
  EXPECT_EQ(sumBuilds, 2);
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_EQ(container.read(sum), 2);
}

TEST(ProviderContainer, RebuildThatGivesAnEqualValueDoesNotNotify) {
  NotifierProvider<Counter> counter;
  Provider<bool> isEven([&](Ref& ref) { return ref.watch(counter) % 2 == 0; });
  int downstreamBuilds = 0;
  // Counts 0, 1 and 2 give even, odd, even, which is three builds. Going from 2 to 4 leaves isEven
  // true, so the change stops there.
  Provider<QString> label([&](Ref& ref) {
    ++downstreamBuilds;
    return ref.watch(isEven) ? QStringLiteral("even") : QStringLiteral("odd");
  });
  ProviderContainer container;
  auto subscription = container.listen(label, {});
  container.notifier(counter).increment();
  drainEvents();
  container.notifier(counter).increment();
  drainEvents();
  EXPECT_EQ(downstreamBuilds, 3);
  container.notifier(counter).setState(4);  // even again: isEven rebuilds, label does not
  drainEvents();
  EXPECT_EQ(downstreamBuilds, 3);
}

TEST(ProviderContainer, UnlistenedProvidersAreDisposedUnlessKeptAlive) {
  int disposedAuto = 0;
  int disposedKept = 0;
  Provider<int> automatic([&](Ref& ref) {
    ref.onDispose([&] { ++disposedAuto; });
    return 1;
  });
  Provider<int> kept(
      [&](Ref& ref) {
        ref.onDispose([&] { ++disposedKept; });
        return 2;
      },
      {.keepAlive = true});

  ProviderContainer container;
  {
    auto subscription = container.listen(automatic, {});
    // Only read and never listened to, so keepAlive is all that holds this one through the drains
    // below.
    EXPECT_EQ(container.read(kept), 2);
    drainEvents();
    EXPECT_TRUE(container.exists(automatic));  // still listened
  }
  // The subscription ended with the block, but the disposal is checked only after the events have
  // been drained.
  drainEvents();
  EXPECT_FALSE(container.exists(automatic));
  EXPECT_EQ(disposedAuto, 1);
  EXPECT_TRUE(container.exists(kept));
  EXPECT_EQ(disposedKept, 0);
}

TEST(ProviderContainer, AProviderWatchedOnlyByADisposedOneIsDisposedToo) {
  int innerDisposed = 0;
  Provider<int> inner([&](Ref& ref) {
    ref.onDispose([&] { ++innerDisposed; });
    return 1;
  });
  // This watch is the only hold on inner, so disposing of outer has to release it as well.
  Provider<int> outer([&](Ref& ref) { return ref.watch(inner) + 1; });
  ProviderContainer container;
  { auto subscription = container.listen(outer, {}); }
  drainEvents();
  EXPECT_FALSE(container.exists(outer));
  EXPECT_FALSE(container.exists(inner));
  EXPECT_EQ(innerDisposed, 1);
}

TEST(ProviderContainer, FamilyGivesOneProviderPerArgument) {
  int builds = 0;
  Family<Provider<QString>, QString> greeting([&](const QString& name) {
    // The name is captured by value because the builder runs after this call has returned, when
    // the reference may no longer be valid.
    return Provider<QString>([&builds, name](Ref&) {
      ++builds;
      return QStringLiteral("Hello ") + name;
    });
  });
  // Compares addresses: the same argument has to give the same provider object, so that separate
  // callers share one value. That is why four uses below cost two builds.
  EXPECT_EQ(&greeting(QStringLiteral("Arta")), &greeting(QStringLiteral("Arta")));
  EXPECT_NE(&greeting(QStringLiteral("Arta")), &greeting(QStringLiteral("Blerim")));

  ProviderContainer container;
  auto a = container.listen(greeting(QStringLiteral("Arta")), {});
  auto b = container.listen(greeting(QStringLiteral("Blerim")), {});
  EXPECT_EQ(container.read(greeting(QStringLiteral("Arta"))), "Hello Arta");
  EXPECT_EQ(container.read(greeting(QStringLiteral("Blerim"))), "Hello Blerim");
  EXPECT_EQ(builds, 2);
}

TEST(ProviderContainer, OverrideReplacesAProviderForEveryoneThatUsesIt) {
  Provider<QString> backendName([](Ref&) { return QStringLiteral("hosted"); });
  Provider<QString> banner([&](Ref& ref) { return QStringLiteral("Backend: ") + ref.watch(backendName); });
  Family<Provider<int>, int> doubled([](const int& n) { return Provider<int>([n](Ref&) { return n * 2; }); });

  // The overrides hold for this container alone. The family's override covers its arguments
  // through a new builder, so 5 gives 15 instead of 10.
  ProviderContainer container({backendName.overrideWithValue(QStringLiteral("local")),
                               doubled.overrideWith([](const int& n) {
                                 return Provider<int>([n](Ref&) { return n * 3; });
                               })});
  EXPECT_EQ(container.read(banner), "Backend: local");
  EXPECT_EQ(container.read(doubled(5)), 15);

  ProviderContainer plain;
  EXPECT_EQ(plain.read(banner), "Backend: hosted");
}

TEST(ProviderContainer, AFailingProviderHoldsItsErrorAndTellsTheObserver) {
  Provider<int> broken([](Ref&) -> int { throw std::runtime_error("table missing"); });
  Provider<int> dependent([&](Ref& ref) { return ref.watch(broken) + 1; }, {.name = "dependent"});
  auto observer = std::make_shared<RecordingObserver>();
  ProviderContainer container({}, {observer});

  EXPECT_THROW(container.read(broken), std::runtime_error);
  // watch() rethrows the error of broken, so dependent fails too and is reported after it; the
  // indexes below rely on that order.
  EXPECT_THROW(container.read(dependent), std::runtime_error);
  ASSERT_GE(observer->failures.size(), 2u);
  EXPECT_EQ(observer->failures[0].message, "table missing");
  // Without a name the type stands in.
  EXPECT_EQ(observer->failures[0].provider, "vt::Provider<int>");
  EXPECT_EQ(observer->failures[1].provider, "dependent");
}

// Only declares loopA, because loopB names it before its definition. The builders run when a
// provider is read, not while these constants are set up.
extern const Provider<int> loopA;
const Provider<int> loopB([](Ref& ref) { return ref.watch(loopA); });
const Provider<int> loopA([](Ref& ref) { return ref.watch(loopB); });

TEST(ProviderContainer, ACircularDependencyIsAnErrorNotAHang) {
  ProviderContainer container;
  // Reading loopA builds loopB, which asks for loopA again while it is still being built; that has
  // to end in an exception and not in endless recursion.
  EXPECT_THROW(container.read(loopA), std::logic_error);
}

TEST(ProviderContainer, InvalidateRebuildsAListenedProviderAndRunsItsDisposeCallbacks) {
  int builds = 0;
  int disposals = 0;
  // The value is the number of the build. The first, 1, is not passed to the listener, and the
  // second gives the 2 in seen. The dispose callback belongs to a single build, so it has run once
  // although the provider lives on.
  Provider<int> numbered([&](Ref& ref) {
    ref.onDispose([&] { ++disposals; });
    return ++builds;
  });
  ProviderContainer container;
  std::vector<int> seen;
  auto subscription = container.listen(numbered, [&](const int*, const int& next) { seen.push_back(next); });
  container.invalidate(numbered);
  drainEvents();
  EXPECT_EQ(disposals, 1);
  EXPECT_EQ(seen, std::vector<int>{2});
}

TEST(Watcher, RefreshesOnceForSeveralChangesAndStopsWhenDestroyed) {
  NotifierProvider<Counter> a;
  NotifierProvider<Counter> b;
  ProviderContainer container;
  int refreshes = 0;
  {
    Watcher watcher(container, [&] { ++refreshes; });
    watcher.watch(a);
    watcher.watch(b);
    container.notifier(a).increment();
    container.notifier(b).increment();
    drainEvents();
    EXPECT_EQ(refreshes, 1);
    // Leaves a change pending when the watcher is destroyed; the drain after the block must not
    // call its callback.
    container.notifier(a).increment();
  }
  drainEvents();
  EXPECT_EQ(refreshes, 1);
}

TEST(Watcher, LetsGoOfWhatARefreshNoLongerWatches) {
  int disposed = 0;
  Family<Provider<int>, QString> countOf([&disposed](const QString& company) {
    return Provider<int>([&disposed, company](Ref& ref) {
      ref.onDispose([&disposed] { ++disposed; });
      return int(company.size());
    });
  });
  Provider<int> kept([](Ref&) { return 7; }, {.keepAlive = true});
  NotifierProvider<Counter> shown;
  ProviderContainer container;
  // The callback needs the watcher that is constructed from it, so it goes through a pointer,
  // which has to be set before the first refresh.
  Watcher* watcher = nullptr;
  // The first refresh shows company "c1" and the kept value, later ones
  // company "c22" alone.
  const auto refresh = [&] {
    // Gives 0 on the first refresh and 1 after the increment. It is watched again on every
    // refresh, since a provider that a refresh does not watch is let go and would trigger no more.
    if (watcher->watch(shown) == 0) {
      watcher->watch(countOf(QStringLiteral("c1")));
      watcher->watch(kept);
    } else {
      watcher->watch(countOf(QStringLiteral("c22")));
    }
  };
  Watcher following(container, refresh);
  watcher = &following;
  // Constructing a watcher does not run its callback, so the first refresh is made by hand.
  refresh();

  container.notifier(shown).increment();
  drainEvents();
  // The refresh during the drain let go of c1; flushing carries out the disposal that is still due
  // before the checks.
  container.flush();
  EXPECT_FALSE(container.exists(countOf(QStringLiteral("c1"))));
  EXPECT_EQ(disposed, 1);
  EXPECT_TRUE(container.exists(countOf(QStringLiteral("c22"))));
  // No longer watched after the second refresh, but keepAlive holds it where c1 was disposed.
  EXPECT_TRUE(container.exists(kept));

  // What is let go no longer refreshes; what is watched again still does.
  NotifierProvider<Counter> other;
  int refreshes = 0;
  Watcher* counting = nullptr;
  Watcher counter(container, [&] {
    ++refreshes;
    // Watches shown and not other, so the first refresh drops other. Its increment then leaves the
    // count at 1, and the next change of shown brings it to 2.
    counting->watch(shown);
  });
  counting = &counter;
  counter.watch(shown);
  counter.watch(other);
  container.notifier(shown).increment();
  drainEvents();
  container.notifier(other).increment();
  drainEvents();
  EXPECT_EQ(refreshes, 1);
  container.notifier(shown).increment();
  drainEvents();
  EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace vt
