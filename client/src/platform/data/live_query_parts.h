#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/async/cancel_scope.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/data_log.h"
#include "platform/data/realtime_channel.h"

namespace vt {

// What a live query waits with: the time now and one single-shot timer.
// Tests step it by hand.
class WatchTimer {
 public:
  virtual ~WatchTimer() = default;
  virtual std::chrono::steady_clock::time_point now() const = 0;
  // Calls `due` once, `delay` from now, replacing what was set before.
  virtual void start(std::chrono::milliseconds delay, std::function<void()> due) = 0;
  virtual void stop() = 0;
};

// A Qt timer on the steady clock.
std::unique_ptr<WatchTimer> qtWatchTimer();

// How long a burst of change and refresh events is merged into one read:
// 150 ms after the last of them, but never more than a second after the
// first, however busy the table is.
inline constexpr std::chrono::milliseconds watchDebounce{150};
inline constexpr std::chrono::milliseconds watchLongestWait{1000};
// A live query reads first once its channel has joined, so that every change
// after the read's snapshot is heard; without a join by then it reads anyway,
// and again when the join comes.
inline constexpr std::chrono::milliseconds firstJoinWait{500};

namespace detail {

// The timer of a live query's bursts: every event moves the due time to
// 150 ms later, but never past a second after the burst's first event.
class BurstTimer {
 public:
  explicit BurstTimer(std::function<std::unique_ptr<WatchTimer>()> make) : make_(std::move(make)) {}

  // `due` runs once the burst is over (it runs with the burst already ended).
  void event(std::function<void()> due) {
    if (!timer_) timer_ = make_ ? make_() : qtWatchTimer();
    const auto now = timer_->now();
    if (!burstStart_) burstStart_ = now;
    const auto at = std::min(now + watchDebounce, *burstStart_ + watchLongestWait);
    timer_->start(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::max(at - now, std::chrono::steady_clock::duration::zero())),
                  [this, due = std::move(due)] {
                    burstStart_.reset();
                    due();
                  });
  }

  void stop() {
    if (timer_) timer_->stop();
  }

 private:
  std::function<std::unique_ptr<WatchTimer>()> make_;
  std::unique_ptr<WatchTimer> timer_;
  std::optional<std::chrono::steady_clock::time_point> burstStart_;
};

// Starts `fetch` inside the scope of `reads`, so that leaving the query
// abandons it; a throw or an empty future becomes a failed future.
template <class T>
Future<T> startRead(const std::function<Future<T>()>& fetch, const CancelSource& reads) {
  Future<T> result;
  try {
    const CancelScope scope(reads.token());
    result = fetch();
  } catch (...) {
    return Future<T>::error(std::current_exception());
  }
  if (!result.isValid()) return Future<T>::error(std::make_exception_ptr(std::logic_error("fetch gave no future")));
  return result;
}

// The stream of a live query (`output()`, `start()`, `cancel()`): it starts
// when listened to and is cancelled with the subscription. The single-listener
// controller refuses a second listener.
template <class T, class Query>
Stream<T> streamOf(std::shared_ptr<Query> query) {
  return Stream<T>(
      [query](StreamHandlers<T> handlers) {
        auto inner = std::make_shared<Subscription>(query->output().stream().listen(
            std::move(handlers.onData), std::move(handlers.onError), std::move(handlers.onDone)));
        query->start();
        return Subscription([query, inner] {
          inner->cancel();
          query->cancel();
        });
      },
      false);
}

// Removes a live query's channel; a failure is only logged.
inline void removeChannel(RealtimeChannels& client, std::shared_ptr<RealtimeChannel> channel) {
  if (!channel) return;
  client.removeChannel(std::move(channel)).then([] {}, [](std::exception_ptr error) {
    qCWarning(dataLog).noquote() << "Removing a live query's channel failed:" << errorMessage(error);
  });
}

}  // namespace detail
}  // namespace vt
