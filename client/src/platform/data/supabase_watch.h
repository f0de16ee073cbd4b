#pragma once

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "platform/async/cancel_scope.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/data_log.h"
#include "platform/data/realtime_channel.h"

namespace vt {

// A signal that asks live queries to read again (a repository's own writes).
using RefreshEvent = std::monostate;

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

struct WatchOptions {
  // The change filter "<column>=eq.<value>"; used only when both are given.
  std::optional<QString> filterColumn;
  std::optional<QString> filterValue;
  // Every event asks for a re-read.
  std::optional<Stream<RefreshEvent>> refresh;
  // How the query waits; a Qt timer when not given.
  std::function<std::unique_ptr<WatchTimer>()> timer;
};

// How long a burst of change and refresh events is merged into one read:
// 150 ms after the last of them, but never more than a second after the
// first, however busy the table is.
inline constexpr std::chrono::milliseconds watchDebounce{150};
inline constexpr std::chrono::milliseconds watchLongestWait{1000};

// "watch:" + the tables joined with "," + ":" + microseconds since the epoch.
// Names made by one process never repeat: a name stamped in the same
// microsecond as the one before it takes the next microsecond.
QString watchChannelName(const QStringList& tables);

namespace detail {

template <class T>
class WatchQuery : public std::enable_shared_from_this<WatchQuery<T>> {
 public:
  WatchQuery(std::shared_ptr<RealtimeChannels> client, std::function<Future<T>()> fetch, QStringList tables,
             WatchOptions options)
      : client_(std::move(client)),
        fetch_(std::move(fetch)),
        tables_(std::move(tables)),
        options_(std::move(options)) {}

  StreamController<T>& output() { return output_; }

  void start() {
    std::weak_ptr<WatchQuery> weak = this->shared_from_this();
    read();
    if (options_.refresh) {
      refreshSubscription_ = options_.refresh->listen([weak](const RefreshEvent&) {
        if (auto self = weak.lock()) self->schedule();
      });
    }
    channel_ = client_->channel(watchChannelName(tables_));
    std::optional<QString> filter;
    if (options_.filterColumn && options_.filterValue)
      filter = *options_.filterColumn + QStringLiteral("=eq.") + *options_.filterValue;
    for (const auto& table : tables_) {
      channel_->onPostgresChanges(PostgresChangeEvent::all, QStringLiteral("public"), table, filter,
                                  [weak](const PostgresChange&) {
                                    if (auto self = weak.lock()) self->schedule();
                                  });
    }
    // A join after the first follows a reconnect: what changed meanwhile was
    // not announced.
    channel_->onJoined([weak] {
      if (auto self = weak.lock(); self && ++self->joins_ > 1) self->schedule();
    });
    channel_->subscribe();
  }

  void cancel() {
    cancelled_ = true;
    reads_.cancel();
    if (timer_) timer_->stop();
    refreshSubscription_.cancel();
    if (auto channel = std::exchange(channel_, nullptr)) {
      client_->removeChannel(std::move(channel)).then([] {}, [](std::exception_ptr error) {
        qCWarning(dataLog).noquote() << "Removing a live query's channel failed:" << errorMessage(error);
      });
    }
  }

 private:
  // One read at a time: what changes while it runs is read right after it.
  void read() {
    if (cancelled_) return;
    if (reading_) {
      readAgain_ = true;
      return;
    }
    reading_ = true;
    std::weak_ptr<WatchQuery> weak = this->shared_from_this();
    Future<T> result;
    try {
      const CancelScope scope(reads_.token());
      result = fetch_();
    } catch (...) {
      result = Future<T>::error(std::current_exception());
    }
    if (!result.isValid()) result = Future<T>::error(std::make_exception_ptr(std::logic_error("fetch gave no future")));
    result.then(
        [weak](const T& value) {
          if (auto self = weak.lock()) self->finishRead([&] { self->output_.add(value); });
        },
        [weak](std::exception_ptr error) {
          if (auto self = weak.lock()) self->finishRead([&] { self->output_.addError(error); });
        });
  }

  template <class Deliver>
  void finishRead(Deliver deliver) {
    reading_ = false;
    if (cancelled_) return;
    deliver();
    if (std::exchange(readAgain_, false)) read();
  }

  void schedule() {
    if (cancelled_) return;
    if (!timer_) timer_ = options_.timer ? options_.timer() : qtWatchTimer();
    const auto now = timer_->now();
    if (!burstStart_) burstStart_ = now;
    const auto due = std::min(now + watchDebounce, *burstStart_ + watchLongestWait);
    timer_->start(std::chrono::duration_cast<std::chrono::milliseconds>(std::max(due - now, std::chrono::steady_clock::duration::zero())),
                  [weak = std::weak_ptr<WatchQuery>(this->shared_from_this())] {
                    if (auto self = weak.lock()) {
                      self->burstStart_.reset();
                      self->read();
                    }
                  });
  }

  std::shared_ptr<RealtimeChannels> client_;
  std::function<Future<T>()> fetch_;
  QStringList tables_;
  WatchOptions options_;
  StreamController<T> output_;
  bool cancelled_ = false;
  // Reads still running when the listener leaves are abandoned.
  CancelSource reads_;
  bool reading_ = false;
  bool readAgain_ = false;
  int joins_ = 0;
  std::optional<std::chrono::steady_clock::time_point> burstStart_;
  std::unique_ptr<WatchTimer> timer_;
  Subscription refreshSubscription_;
  std::shared_ptr<RealtimeChannel> channel_;
};

}  // namespace detail

// A live read: runs `fetch` as soon as the stream is listened to, and again
// 150 ms after the last of a burst of realtime changes of `tables` (all kinds,
// schema "public"), of `options.refresh` events or of joins of its channel
// after a reconnect, at most a second after the first of them. One read runs at a time; changes during it are read once,
// right after it. One listener, once. A failed read is an error event and
// the stream stays open; after the
// listener cancels nothing more is delivered, reads of the hosted backend
// still running are abandoned, and the realtime channel is removed from the
// client.
template <class T>
Stream<T> watchQuery(std::shared_ptr<RealtimeChannels> client, std::function<Future<T>()> fetch, QStringList tables,
                     WatchOptions options = {}) {
  auto query = std::make_shared<detail::WatchQuery<T>>(std::move(client), std::move(fetch), std::move(tables),
                                                       std::move(options));
  return Stream<T>(
      [query](StreamHandlers<T> handlers) {
        // The single-listener controller refuses a second listener.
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

}  // namespace vt
