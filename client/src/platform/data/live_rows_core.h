#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/cancel_scope.h"
#include "platform/async/stream.h"
#include "platform/data/json.h"
#include "platform/data/live_query_parts.h"
#include "platform/data/realtime_channel.h"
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

// What a live list does whatever its rows are: it joins the table's channel,
// reads in full, queues the changes heard during a read, applies the others,
// and delivers once a burst of changes is over. Reads in full again only when
// a change cannot be applied: no record, one the rows cannot take, a gap in
// the channel's numbering, or a new join after a reconnect. The first read
// starts when the channel has joined, so that every change after the read's
// snapshot is heard. The rows themselves, their type and their delivery are
// LiveRows<T>'s, through the functions below.
class LiveRowsCore : public std::enable_shared_from_this<LiveRowsCore> {
 public:
  LiveRowsCore(std::shared_ptr<RealtimeChannels> client, QString table, LiveRowsOptions options);
  virtual ~LiveRowsCore() = default;
  LiveRowsCore(const LiveRowsCore&) = delete;
  LiveRowsCore& operator=(const LiveRowsCore&) = delete;

  void start();
  void cancel();

 protected:
  // Starts a full read under `reads`; its rows are handed to readDone, a
  // failure to readFailed, unless the list is gone by then.
  virtual void readAll(const CancelSource& reads) = 0;
  // Applies the record of an inserted or updated row whose id the change
  // names; false when the row must be read from the server.
  virtual bool applyRecord(const Json& record, const QString& changeId) = 0;
  virtual void eraseRow(const QString& id) = 0;
  // Hands the rows, or a failed read's error, to the list's listeners.
  virtual void deliver() = 0;
  virtual void deliverError(std::exception_ptr error) = 0;

  // `takeRows` makes the read's rows the list's, in order by id.
  void readDone(const std::function<void()>& takeRows);
  void readFailed(std::exception_ptr error);

  bool holdsCompany(const QString& companyId) const { return companies_.contains(companyId); }
  const QString& table() const { return table_; }
  // Says that a changed row could not be read (and will be read in full).
  void warnUnreadable(std::exception_ptr error) const;

 private:
  void joined();
  void changed(const PostgresChange& change);
  bool apply(const PostgresChange& change);
  void readSoon();
  void read();
  void due();
  void schedule();

  std::shared_ptr<RealtimeChannels> client_;
  QString table_;
  LiveRowsOptions options_;
  QSet<QString> companies_;
  // The rows are the table as the last read and the changes since give it.
  bool haveRows_ = false;
  // The rows changed since they were last delivered.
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
}  // namespace vt
