#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/async/future.h"
#include "platform/state/async_value.h"

namespace vt {

namespace detail {

// Not bound to the notifier: it sets the state only while the notifier lives.
inline Future<bool> settleCommand(Future<AsyncValue<void>> running,
                                  std::function<void(AsyncValue<void>)> setStateIfAlive) {
  const AsyncValue<void> outcome = co_await running;
  setStateIfAlive(outcome);
  co_return !outcome.hasError();
}

}  // namespace detail

// Runs one command of a notifier whose state is the progress of its commands
// (an AsyncValue<void>: done, loading, or the last failure). The state
// becomes loading and `work` starts at once; when it ends the state becomes
// done or the error it failed with, and the answer says whether it
// succeeded. A failure while starting the work counts as its failure. Once
// the notifier is gone the work still runs to its end and the answer still
// comes, but no state is set.
template <class N>
Future<bool> runCommand(N& notifier, std::function<Future<void>()> work) {
  notifier.setState(AsyncValue<void>::loading());
  Future<AsyncValue<void>> running = AsyncValue<void>::guard(std::move(work));
  return detail::settleCommand(std::move(running),
                               [&notifier, alive = notifier.lifetimeToken()](AsyncValue<void> outcome) {
                                 if (!alive.expired()) notifier.setState(std::move(outcome));
                               });
}

}  // namespace vt
