#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/cancel_scope.h"
#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/data_log.h"
#include "platform/data/entity_codec.h"
#include "platform/data/realtime_channel.h"
#include "platform/data/row_list.h"
#include "platform/data/supabase_watch.h"

namespace vt {

struct LiveRowsOptions {
  // The companies whose rows the list holds.
  QStringList companyIds;
  // The change filter "company_id=eq.<id>" (one company only).
  bool filterByCompany = false;
  // Every event asks for a full read.
  std::optional<Stream<RefreshEvent>> refresh;
  // How the list waits; a Qt timer when not given.
  std::function<std::unique_ptr<WatchTimer>()> timer;
};

namespace detail {

// The rows of one table, kept by id from a full read and then changed by the
// records the realtime changes carry. Reads in full again only when a change
// cannot be applied: no record, one the codec cannot read, a gap in the
// channel's numbering, or a new join after a reconnect. The first read starts
// when the channel has joined, so that every change after the read's
// snapshot is heard.
template <class T>
class LiveRows : public std::enable_shared_from_this<LiveRows<T>> {
 public:
  LiveRows(std::shared_ptr<RealtimeChannels> client, std::shared_ptr<const EntityCodec<T>> codec,
           std::function<Future<QList<T>>()> fetch, LiveRowsOptions options)
      : client_(std::move(client)),
        codec_(std::move(codec)),
        fetch_(std::move(fetch)),
        options_(std::move(options)),
        companies_(options_.companyIds.begin(), options_.companyIds.end()),
        timer_(options_.timer) {}

  StreamController<RowList<T>>& output() { return output_; }

  void start() {
    std::weak_ptr<LiveRows> weak = this->shared_from_this();
    if (options_.refresh) {
      refreshSubscription_ = options_.refresh->listen([weak](const RefreshEvent&) {
        if (auto self = weak.lock()) self->readSoon();
      });
    }
    const QString table = codec_->table();
    channel_ = client_->channel(watchChannelName({table}));
    std::optional<QString> filter;
    if (options_.filterByCompany && options_.companyIds.size() == 1)
      filter = QStringLiteral("company_id=eq.") + options_.companyIds.front();
    channel_->onPostgresChanges(PostgresChangeEvent::all, QStringLiteral("public"), table, filter,
                                [weak](const PostgresChange& change) {
                                  if (auto self = weak.lock()) self->changed(change);
                                });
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
    removeChannel(*client_, std::exchange(channel_, nullptr));
  }

 private:
  void joined() {
    lastSeq_ = 0;
    if (joinWait_) joinWait_->stop();
    // After a reconnect, changes made while the connection was down were not
    // announced; after a read that did not wait for the join, those between
    // its snapshot and the join were not.
    if (readStarted_)
      readSoon();
    else
      read();
  }

  void changed(const PostgresChange& change) {
    if (cancelled_) return;
    const bool inSequence = change.seq && *change.seq == lastSeq_ + 1;
    if (change.seq) lastSeq_ = *change.seq;
    if (!inSequence) {
      readSoon();
      return;
    }
    if (reading_) {
      // Applied on top of the read's rows: it may have been made after them.
      pending_.push_back(change);
      schedule();
      return;
    }
    if (!haveRows_ || !apply(change)) {
      readSoon();
      return;
    }
    dirty_ = true;
    schedule();
  }

  // False when the change must be read from the server.
  bool apply(const PostgresChange& change) {
    if (change.event == PostgresChangeEvent::remove) {
      erase(change.id);
      return true;
    }
    if (change.event == PostgresChangeEvent::all || change.recordOmitted || !change.record) return false;
    std::optional<T> entity;
    try {
      entity = codec_->fromRow(*change.record);
    } catch (...) {
      qCWarning(dataLog).noquote() << "A changed row of" << codec_->table()
                                   << "could not be read:" << errorMessage(std::current_exception());
      return false;
    }
    const QString id = codec_->id(*entity);
    if (id != change.id) erase(change.id);
    if (!companies_.contains(codec_->companyId(*entity))) {
      erase(id);
      return true;
    }
    const qsizetype at = position(id);
    if (at < rows_.size() && codec_->id(rows_[at]) == id)
      rows_.replace(at, std::move(*entity));
    else
      rows_.insert(at, std::move(*entity));
    return true;
  }

  qsizetype position(const QString& id) const {
    return rows_.lowerBound(id, [this](const T& row, const QString& key) { return codec_->id(row) < key; });
  }

  void erase(const QString& id) {
    const qsizetype at = position(id);
    if (at < rows_.size() && codec_->id(rows_[at]) == id) rows_.removeAt(at);
  }

  void readSoon() {
    wantRead_ = true;
    schedule();
  }

  void read() {
    if (cancelled_) return;
    if (reading_) {
      readAgain_ = true;
      return;
    }
    reading_ = true;
    readStarted_ = true;
    pending_.clear();
    std::weak_ptr<LiveRows> weak = this->shared_from_this();
    const Future<QList<T>> result = startRead(fetch_, reads_);
    result.then(
        [weak](const QList<T>& rows) {
          if (auto self = weak.lock()) self->readDone(rows);
        },
        [weak](std::exception_ptr error) {
          if (auto self = weak.lock()) self->readFailed(error);
        });
  }

  void readDone(QList<T> rows) {
    reading_ = false;
    if (cancelled_) return;
    // The server gives rows in no defined order; by id, a changed row has
    // one place, the same a full read gives it.
    const auto byId = [this](const T& a, const T& b) { return codec_->id(a) < codec_->id(b); };
    if (!std::is_sorted(rows.cbegin(), rows.cend(), byId)) std::sort(rows.begin(), rows.end(), byId);
    rows_ = RowList<T>(std::move(rows));
    haveRows_ = true;
    bool applied = true;
    for (const auto& change : std::exchange(pending_, {})) applied = apply(change) && applied;
    dirty_ = false;
    output_.add(rows_);
    if (std::exchange(readAgain_, false))
      read();
    else if (!applied)
      readSoon();
  }

  void readFailed(std::exception_ptr error) {
    reading_ = false;
    if (cancelled_) return;
    // The changes heard meanwhile are lost with the read.
    pending_.clear();
    haveRows_ = false;
    dirty_ = false;
    output_.addError(error);
    if (std::exchange(readAgain_, false)) read();
  }

  void due() {
    if (std::exchange(wantRead_, false)) {
      read();
    } else if (dirty_ && !reading_) {
      dirty_ = false;
      output_.add(rows_);
    }
  }

  void schedule() {
    if (cancelled_) return;
    timer_.event([weak = std::weak_ptr<LiveRows>(this->shared_from_this())] {
      if (auto self = weak.lock(); self && !self->cancelled_) self->due();
    });
  }

  std::shared_ptr<RealtimeChannels> client_;
  std::shared_ptr<const EntityCodec<T>> codec_;
  std::function<Future<QList<T>>()> fetch_;
  LiveRowsOptions options_;
  QSet<QString> companies_;
  StreamController<RowList<T>> output_;
  // By id.
  RowList<T> rows_;
  // rows_ is the table as the last read and the changes since give it.
  bool haveRows_ = false;
  // rows_ changed since it was last delivered.
  bool dirty_ = false;
  // Changes heard while a read runs.
  std::vector<PostgresChange> pending_;
  qint64 lastSeq_ = 0;
  bool readStarted_ = false;
  std::unique_ptr<WatchTimer> joinWait_;
  bool cancelled_ = false;
  CancelSource reads_;
  bool reading_ = false;
  bool readAgain_ = false;
  bool wantRead_ = false;
  BurstTimer timer_;
  Subscription refreshSubscription_;
  std::shared_ptr<RealtimeChannel> channel_;
};

}  // namespace detail

// A live list of one table's rows of `options.companyIds`, ordered by id:
// read in full once its channel has joined (or `firstJoinWait` after it was
// listened to), then kept by the rows the realtime changes
// carry, delivered 150 ms after the last of a burst of changes (at most a
// second after the first). Reads in full again after `options.refresh`
// events, a reconnect, a gap in the changes' numbering, or a change it cannot
// apply. Errors, cancelling and the channel's removal as for watchQuery.
template <class T>
Stream<RowList<T>> watchRows(std::shared_ptr<RealtimeChannels> client, std::shared_ptr<const EntityCodec<T>> codec,
                           std::function<Future<QList<T>>()> fetch, LiveRowsOptions options) {
  auto rows = std::make_shared<detail::LiveRows<T>>(std::move(client), std::move(codec), std::move(fetch),
                                                    std::move(options));
  return detail::streamOf<RowList<T>>(std::move(rows));
}

}  // namespace vt
