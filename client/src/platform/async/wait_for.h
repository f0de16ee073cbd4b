#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <chrono>
#include <functional>

#include "platform/async/future.h"

namespace vt {

// Runs the event loop until `condition` holds or `timeout` passes; returns
// whether it holds. For tests and tools, never for the program's own flow.
bool runEventsUntil(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the event loop until nothing is left to do right now (posted tasks,
// zero-length timers).
void drainEvents();

// Runs the event loop until `future` completes; returns its value or
// rethrows its error. Throws TimeoutError when it does not complete in time.
template <class T>
T waitFor(const Future<T>& future, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  if (!runEventsUntil([&] { return future.isCompleted(); }, timeout))
    throw TimeoutError("the future did not complete in time");
  if constexpr (std::is_void_v<T>) {
    future.get();
  } else {
    return future.get();
  }
}

}  // namespace vt
