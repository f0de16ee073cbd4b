/*
 * Checks the coroutine Future and its Completer: values and exceptions reach the awaiting code, a
 * coroutine starts at once but resumes later from the event loop, and completion from another
 * thread still resumes on the waiting one. Further tests cover ends without a result: a dropped
 * Completer, a destroyed owner and a timeout. Tests hold a Completer as the gate, start a
 * coroutine on its future, and use waitFor to run events until it finishes.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>
#include <vector>

#include "platform/async/awaitables.h"
#include "platform/async/future.h"
#include "platform/async/owned_by.h"
#include "platform/async/wait_for.h"

namespace vt {
namespace {

// Suspends until both futures are complete; with 2 and 40 it returns 42.
Future<int> addLater(Future<int> a, Future<int> b) { co_return co_await a + co_await b; }

Future<int> failAfterDelay() {
  auto slept = delay(std::chrono::milliseconds(1));
  co_await slept;
  throw std::runtime_error("no connection");
}

// Catches inside the coroutine what the awaited one threw, so its own future completes with the
// message rather than failing.
Future<QString> describeFailure() {
  try {
    auto failing = failAfterDelay();
    co_await failing;
  } catch (const std::runtime_error& error) {
    co_return QString::fromUtf8(error.what());
  }
  co_return QString();
}

TEST(Future, AwaitsValuesAndCarriesExceptionsToTheAwaitingCode) {
  Completer<int> first;
  Completer<int> second;
  auto sum = addLater(first.future(), second.future());
  EXPECT_FALSE(sum.isCompleted());
  first.complete(2);
  second.complete(40);
  EXPECT_EQ(waitFor(sum), 42);

  EXPECT_EQ(waitFor(describeFailure()), "no connection");
  EXPECT_THROW(waitFor(failAfterDelay()), std::runtime_error);
}

TEST(Future, StartsEagerlyAndDeliversCompletionLaterOnTheUiThread) {
  std::vector<QString> steps;
  Completer<void> gate;
  auto task = [&]() -> Future<void> {
    steps.push_back("started");
    auto opened = gate.future();
    co_await opened;
    steps.push_back("resumed");
  };
  auto running = task();
  EXPECT_EQ(steps, std::vector<QString>{"started"});
  gate.complete();
  // Completion never resumes the waiter inside complete().
  EXPECT_EQ(steps, std::vector<QString>{"started"});
  waitFor(running);
  EXPECT_EQ(steps, (std::vector<QString>{"started", "resumed"}));
}

TEST(Future, CompletesOnTheUiThreadWhenCompletedFromAnotherThread) {
  Completer<int> completer;
  Qt::HANDLE resumedOn = nullptr;
  auto task = [&]() -> Future<int> {
    auto completed = completer.future();
    int value = co_await completed;
    resumedOn = QThread::currentThreadId();
    co_return value;
  };
  auto running = task();
  // The worker takes its own copy of the completer; copies share one future, so completing this
  // one resumes the task.
  std::thread worker([completer] { completer.complete(7); });
  // Once joined, the value has been set on the worker, yet the coroutine resumes only when waitFor
  // runs events here.
  worker.join();
  EXPECT_EQ(waitFor(running), 7);
  EXPECT_EQ(resumedOn, QThread::currentThreadId());
}

TEST(Future, DroppedCompleterFailsWithBrokenPromise) {
  Future<int> orphan;
  {
    Completer<int> completer;
    // The last completer goes at the end of this block with nothing completed, which fails the
    // future instead of leaving it pending for good.
    orphan = completer.future();
  }
  EXPECT_THROW(waitFor(orphan), BrokenPromise);
}

class Owner : public QObject {
 public:
  Future<void> work(Future<void> gate, int& counter) {
    co_await gate;
    ++counter;  // would touch a destroyed object if resumed after deletion
  }
};

TEST(Future, NeverResumesAfterItsOwnerIsGone) {
  Completer<void> gate;
  int counter = 0;
  auto* owner = new Owner;
  auto running = owner->work(gate.future(), counter);
  // The coroutine is suspended at the gate here. Completing the gate afterwards ends it with
  // Cancelled, and the counter stays 0.
  delete owner;
  gate.complete();
  EXPECT_THROW(waitFor(running), Cancelled);
  EXPECT_EQ(counter, 0);

  Owner alive;
  Completer<void> second;
  auto resumed = alive.work(second.future(), counter);
  second.complete();
  waitFor(resumed);
  EXPECT_EQ(counter, 1);
}

struct PlainOwner {
  Lifetime lifetime;
  // Gives ownedBy a way to watch an owner that is not a QObject.
  std::weak_ptr<const void> lifetimeToken() const { return lifetime.token(); }
};

// A lambda that captures its owner is guarded only once it binds itself to it.
TEST(Future, ACoroutineOwnedByAnObjectNeverResumesAfterItIsGone) {
  int counter = 0;
  auto* object = new QObject;
  auto* plain = new PlainOwner;
  auto byObject = [object, &counter](Future<void> gate) -> Future<void> {
    // Must come before the first real wait; a deletion during an earlier wait would go unnoticed.
    co_await ownedBy(*object);
    co_await gate;
    ++counter;
  };
  auto byLifetime = [plain, &counter](Future<void> gate) -> Future<void> {
    co_await ownedBy(*plain);
    co_await gate;
    ++counter;
  };

  Completer<void> first;
  Completer<void> second;
  // The lambdas are named locals that outlive their coroutines. A coroutine reads captures through
  // the lambda object, so a temporary lambda would leave them dangling after the first suspension.
  auto objectGone = byObject(first.future());
  auto plainGone = byLifetime(second.future());
  delete object;
  delete plain;
  first.complete();
  second.complete();
  EXPECT_THROW(waitFor(objectGone), Cancelled);
  EXPECT_THROW(waitFor(plainGone), Cancelled);
  EXPECT_EQ(counter, 0);

  QObject kept;
  Completer<void> third;
  auto bound = [&kept, &counter](Future<void> gate) -> Future<void> {
    co_await ownedBy(kept);
    co_await gate;
    ++counter;
  };
  auto resumed = bound(third.future());
  third.complete();
  waitFor(resumed);
  EXPECT_EQ(counter, 1);
}

TEST(Future, WaitForGivesUpAfterItsTimeout) {
  Completer<int> never;
  EXPECT_THROW(waitFor(never.future(), std::chrono::milliseconds(20)), TimeoutError);
}

}  // namespace
}  // namespace vt
