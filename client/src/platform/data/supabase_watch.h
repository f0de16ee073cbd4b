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
#include "platform/data/live_query_parts.h"
#include "platform/data/realtime_channel.h"

namespace vt {

// A signal that asks live queries to read again (a repository's own writes).
using RefreshEvent = std::monostate;

struct WatchOptions {
  // The change filter "<column>=eq.<value>"; used only when both are given.
  std::optional<QString> filterColumn;
  std::optional<QString> filterValue;
  // Every event asks for a re-read.
  std::optional<Stream<RefreshEvent>> refresh;
  // How the query waits; a Qt timer when not given.
  std::function<std::unique_ptr<WatchTimer>()> timer;
};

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
        options_(std::move(options)),
        timer_(options_.timer) {}

  StreamController<T>& output() { return output_; }

  void start() {
    std::weak_ptr<WatchQuery> weak = this->shared_from_this();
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
    channel_->onJoined([weak] {
      if (auto self = weak.lock()) self->joined();
    });
    channel_->subscribe();
    if (!readStarted_) {
      joinWait_ = options_.timer ? options_.timer() : qtWatchTimer();
      joinWait_->start(firstJoinWait, [weak] {
        if (auto self = weak.lock(); self && !self->readStarted_) self->read();
      });
    }
  }

  void cancel() {
    cancelled_ = true;
    reads_.cancel();
    timer_.stop();
    if (joinWait_) joinWait_->stop();
    refreshSubscription_.cancel();
    detail::removeChannel(*client_, std::exchange(channel_, nullptr));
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
    readStarted_ = true;
    std::weak_ptr<WatchQuery> weak = this->shared_from_this();
    const Future<T> result = startRead(fetch_, reads_);
    result.then(
        [weak](const T& value) {
          if (auto self = weak.lock()) self->finishRead([&] { self->output_.add(value); });
        },
        [weak](std::exception_ptr error) {
          if (auto self = weak.lock()) self->finishRead([&] { self->output_.addError(error); });
        });
  }

  // A join after a reconnect, or after a read that did not wait for it: what
  // changed meanwhile was not announced.
  void joined() {
    if (joinWait_) joinWait_->stop();
    if (readStarted_)
      schedule();
    else
      read();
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
    timer_.event([weak = std::weak_ptr<WatchQuery>(this->shared_from_this())] {
      if (auto self = weak.lock()) self->read();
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
  bool readStarted_ = false;
  std::unique_ptr<WatchTimer> joinWait_;
  BurstTimer timer_;
  Subscription refreshSubscription_;
  std::shared_ptr<RealtimeChannel> channel_;
};

}  // namespace detail

// A live read: runs `fetch` as soon as its channel has joined (at most
// `firstJoinWait` after the stream is listened to), and again
// 150 ms after the last of a burst of realtime changes of `tables` (all kinds,
// schema "public"), of `options.refresh` events or of joins of its channel
// after a reconnect, at most a second after the first of them. One read runs
// at a time; changes during it are read once, right after it. One listener,
// once. A failed read is an error event and the stream stays open; after the
// listener cancels nothing more is delivered, reads of the hosted backend
// still running are abandoned, and the realtime channel is removed from the
// client.
template <class T>
Stream<T> watchQuery(std::shared_ptr<RealtimeChannels> client, std::function<Future<T>()> fetch, QStringList tables,
                     WatchOptions options = {}) {
  auto query = std::make_shared<detail::WatchQuery<T>>(std::move(client), std::move(fetch), std::move(tables),
                                                       std::move(options));
  return detail::streamOf<T>(std::move(query));
}

}  // namespace vt
