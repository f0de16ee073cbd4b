/*
 * Checks mapAside, which transforms stream values either at once or on a worker thread, as a
 * predicate on the value decides. Gated supplies a transform whose run for 100 can be held back,
 * and Recorder notes what arrives. The tests feed the source, run events, open the gate and
 * compare order, dropped values and the threads used.
 */
#include "platform/async/map_aside.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/async/wait_for.h"
#include "platform/async/worker_thread.h"

namespace vt {
namespace {

struct Recorder {
  // Values as delivered, an error as -1.
  std::vector<int> events;
  bool done = false;

  Subscription listenTo(const Stream<int>& stream) {
    return stream.listen([this](const int& value) { events.push_back(value); },
                         [this](std::exception_ptr) { events.push_back(-1); }, [this] { done = true; });
  }
};

// Values from 100 on are transformed aside; the transform of 100 waits until
// `open`, and each transform notes whether it ran off the application's thread.
struct Gated {
  // Both flags are shared pointers copied into the transform, so a run still going on a worker
  // keeps them alive; they are atomic because two threads use them.
  std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<int>> offThread = std::make_shared<std::atomic<int>>(0);

  Stream<int> over(const Stream<int>& source) const {
    return mapAside(
        source,
        [open = open, offThread = offThread](const int& value) {
          if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++*offThread;
          while (value == 100 && !*open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          // 13 lies below the limit of 100, so this throw happens on the application's thread and
          // arrives as an error event.
          if (value == 13) throw std::runtime_error("unlucky");
          return value * 10;
        },
        [](const int& value) { return value >= 100; });
  }
};

class MapAside : public ::testing::Test {
 protected:
  // The subscription comes last because its initialiser uses the three members above; it is also
  // destroyed first, before the recorder its callbacks write to.
  StreamController<int> source;
  Gated gated;
  Recorder recorder;
  Subscription subscription = recorder.listenTo(gated.over(source.stream()));
};

TEST_F(MapAside, SmallValuesAreMappedAtOnceInOrderWithErrorsAndTheEnd) {
  source.add(1);
  source.add(13);
  source.addError(std::make_exception_ptr(std::runtime_error("read failed")));
  source.add(2);
  source.close();
  drainEvents();
  EXPECT_EQ(recorder.events, (std::vector<int>{10, -1, -1, 20}));
  EXPECT_TRUE(recorder.done);
  EXPECT_EQ(*gated.offThread, 0);
}

TEST_F(MapAside, WhileATransformRunsAsideOnlyTheNewestWaitingValueIsKeptAndOrderHolds) {
  source.add(100);
  // Lets 100 reach mapAside and start on a worker before more values queue up behind it.
  drainEvents();
  source.add(101);
  source.add(5);
  source.add(102);
  source.addError(std::make_exception_ptr(std::runtime_error("gap")));
  source.add(103);
  source.close();
  drainEvents();
  EXPECT_TRUE(recorder.events.empty()) << "the first transform still runs";
  *gated.open = true;
  ASSERT_TRUE(runEventsUntil([&] { return recorder.done; }));
  // 101 and 5 gave way to 102; nothing passes the error or the end.
  EXPECT_EQ(recorder.events, (std::vector<int>{1000, 1020, -1, 1030}));
  // 100, 102 and 103 ran aside; 101 was replaced before its transform began.
  EXPECT_EQ(*gated.offThread, 3);
}

TEST_F(MapAside, NothingArrivesAfterCancellingWhileATransformRuns) {
  source.add(100);
  // 7 is small enough to be mapped at once, but it has to wait behind 100, and cancelling discards
  // it too.
  source.add(7);
  drainEvents();
  subscription.cancel();
  *gated.open = true;
  // The transform has ended and handed back what it made.
  ASSERT_TRUE(runEventsUntil([] { return workerPool().activeThreadCount() == 0; }));
  drainEvents();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_FALSE(recorder.done);
  EXPECT_FALSE(source.hasListener());
}

}  // namespace
}  // namespace vt
