#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/async/wait_for.h"
#include "platform/async/worker_thread.h"

namespace vt {
namespace {

int argumentCount = 1;
char programName[] = "vantorel_client_ending_tests";
char* arguments[] = {programName, nullptr};

// The application object, as it ends, waits for the workers of Qt's pool;
// these finish once it is going.
void waitForTheEnd() {
  while (QCoreApplication::instance()) QThread::msleep(1);
}

// Work still going on as the application object ends finishes while it
// ends: a worker's result and a promise let go on a worker, each awaited.
// Neither reaches anyone nor ends the program, and an application object
// made later gets its posted work again.
TEST(ApplicationEnd, WorkThatFinishesAsTheApplicationEndsIsDroppedQuietly) {
  std::atomic<bool> started{false};
  bool reached = false;
  auto application = std::make_unique<QCoreApplication>(argumentCount, arguments);

  Future<int> working = runOnWorkerThread<int>([] {
    waitForTheEnd();
    return 7;
  });
  working.then([&reached](int) { reached = true; }, [&reached](std::exception_ptr) { reached = true; });

  std::optional<Completer<int>> promise(std::in_place);
  Future<int> promised = promise->future();
  promised.then([&reached](int) { reached = true; }, [&reached](std::exception_ptr) { reached = true; });
  QThreadPool::globalInstance()->start([held = std::move(*promise), &started] {
    started = true;
    waitForTheEnd();
  });
  promise.reset();
  while (!started) QThread::msleep(1);

  // Ending, it waits for the pool's workers.
  application.reset();
  EXPECT_FALSE(reached);

  auto again = std::make_unique<QCoreApplication>(argumentCount, arguments);
  EXPECT_EQ(waitFor(runOnWorkerThread<int>([] { return 8; })), 8);
}

}  // namespace
}  // namespace vt
