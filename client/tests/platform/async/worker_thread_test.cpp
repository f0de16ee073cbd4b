/*
 * Checks that runOnWorkerThread does its work on another thread, completes the future on the
 * calling one, and carries a throw back to whoever waits.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <stdexcept>

#include "platform/async/wait_for.h"
#include "platform/async/worker_thread.h"

namespace vt {
namespace {

TEST(WorkerThread, WorksOffTheApplicationsThreadAndCompletesOnIt) {
  QThread* ui = QThread::currentThread();
  QThread* worker = nullptr;
  QThread* completedOn = nullptr;
  Future<int> value = runOnWorkerThread<int>([&] {
    worker = QThread::currentThread();
    return 7;
  });
  value.then([&](int) { completedOn = QThread::currentThread(); }, [](std::exception_ptr) {});
  EXPECT_EQ(waitFor(value), 7);
  // Lets a callback that is still queued run before completedOn is read.
  drainEvents();
  EXPECT_NE(worker, ui);
  EXPECT_EQ(completedOn, ui);

  Future<int> failed = runOnWorkerThread<int>([]() -> int { throw std::runtime_error("refused"); });
  EXPECT_THROW(waitFor(failed), std::runtime_error);
}

}  // namespace
}  // namespace vt
