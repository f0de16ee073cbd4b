#pragma once

#include <chrono>

#include "platform/async/wait_for.h"
#include "platform/async/worker_thread.h"

namespace vt::test {

// Lets windows take in what they were given: events for at least `least`
// (timers of that order fire), then until the work handed to worker threads
// has come back and nothing is left to do right now, however slowly a loaded
// machine gets there.
inline void settle(std::chrono::milliseconds least) {
  runEventsUntil([] { return false; }, least);
  do {
    runEventsUntil([] { return workerPool().activeThreadCount() == 0; }, std::chrono::minutes(1));
    drainEvents();
  } while (workerPool().activeThreadCount() != 0);
}

}  // namespace vt::test
