/*
 * Decides when a table's rows are read in full and when a single change is enough. A join, or the
 * wait for it running out, starts read(); readAll() fetches, and the result comes back through
 * readDone() or readFailed(). Changes go through changed() and refresh events through readSoon(),
 * and both end in schedule(), whose timer runs due() to read or deliver. Callbacks hold weak
 * pointers, so none of them keeps the query alive.
 */
#include "platform/data/live_rows_core.h"

#include <utility>

#include "platform/async/async_errors.h"
#include "platform/data/data_log.h"

namespace vt::detail {

// companies_ and timer_ are built from options_, not from the moved-from parameter, so options_
// must be declared before them.
LiveRowsCore::LiveRowsCore(std::shared_ptr<RealtimeChannels> client, QString table, LiveRowsOptions options)
    : client_(std::move(client)),
      table_(std::move(table)),
      options_(std::move(options)),
      companies_(options_.companyIds.begin(), options_.companyIds.end()),
      timer_(options_.timer) {}

void LiveRowsCore::start() {
  std::weak_ptr<LiveRowsCore> weak = shared_from_this();
  if (options_.refresh) {
    refreshSubscription_ = options_.refresh->listen([weak](const RefreshEvent&) {
      if (auto self = weak.lock()) self->readSoon();
    });
  }
  channel_ = client_->channel(watchChannelName({table_}));
  std::optional<QString> filter;
  // With several companies the changes come unfiltered, and applyRecord() sorts out rows of
  // others.
  if (options_.filterByCompany && options_.companyIds.size() == 1)
    filter = QStringLiteral("company_id=eq.") + options_.companyIds.front();
  channel_->onPostgresChanges(PostgresChangeEvent::all, QStringLiteral("public"), table_, filter,
                              [weak](const PostgresChange& change) {
                                if (auto self = weak.lock()) self->changed(change);
                              });
  channel_->onJoined([weak] {
    if (auto self = weak.lock()) self->joined();
  });
  channel_->subscribe();
  // A join reported during subscribe() has already started the read, and then no wait is needed.
  if (!readStarted_) {
    joinWait_ = options_.timer ? options_.timer() : qtWatchTimer();
    joinWait_->start(firstJoinWait, [weak] {
      if (auto self = weak.lock(); self && !self->readStarted_) self->read();
    });
  }
}

void LiveRowsCore::cancel() {
  // Set first, so that whatever the calls below set off already finds the query cancelled.
  cancelled_ = true;
  reads_.cancel();
  timer_.stop();
  if (joinWait_) joinWait_->stop();
  refreshSubscription_.cancel();
  removeChannel(*client_, std::exchange(channel_, nullptr));
}

void LiveRowsCore::joined() {
  // Numbering starts over with each join: the first change must carry 1 to count as in sequence.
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

void LiveRowsCore::changed(const PostgresChange& change) {
  if (cancelled_) return;
  const bool inSequence = change.seq && *change.seq == lastSeq_ + 1;
  // Moves on even over a gap, so that one gap asks for one read: after 4, a 7 does, but the 8
  // behind it is in sequence again.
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

// False means that the rows held cannot be brought up to date from this change and a full read is
// needed.
bool LiveRowsCore::apply(const PostgresChange& change) {
  if (change.event == PostgresChangeEvent::remove) {
    eraseRow(change.id);
    return true;
  }
  if (change.event == PostgresChangeEvent::all || change.recordOmitted || !change.record) return false;
  return applyRecord(*change.record, change.id);
}

void LiveRowsCore::warnUnreadable(std::exception_ptr error) const {
  qCWarning(dataLog).noquote() << "A changed row of" << table_ << "could not be read:" << errorMessage(error);
}

void LiveRowsCore::readSoon() {
  wantRead_ = true;
  schedule();
}

void LiveRowsCore::read() {
  if (cancelled_) return;
  // The running read may have missed what this call is for, so another follows it; several such
  // calls merge into one.
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  readStarted_ = true;
  pending_.clear();
  readAll(reads_);
}

void LiveRowsCore::readDone(const std::function<void()>& takeRows) {
  reading_ = false;
  if (cancelled_) return;
  takeRows();
  haveRows_ = true;
  bool applied = true;
  // apply() stands first so that it runs for every change; the other way round, one failure would
  // skip the rest.
  for (const auto& change : std::exchange(pending_, {})) applied = apply(change) && applied;
  dirty_ = false;
  deliver();
  if (std::exchange(readAgain_, false))
    read();
  else if (!applied)
    readSoon();
}

void LiveRowsCore::readFailed(std::exception_ptr error) {
  reading_ = false;
  if (cancelled_) return;
  // The changes heard meanwhile are lost with the read.
  pending_.clear();
  // The next change then asks for a full read instead of being applied to outdated rows.
  haveRows_ = false;
  dirty_ = false;
  deliverError(error);
  if (std::exchange(readAgain_, false)) read();
}

void LiveRowsCore::due() {
  // A wanted read goes first, since readDone() delivers the changed rows as well.
  if (std::exchange(wantRead_, false)) {
    read();
  } else if (dirty_ && !reading_) {
    dirty_ = false;
    deliver();
  }
}

void LiveRowsCore::schedule() {
  if (cancelled_) return;
  // Events at 0, 100 and 200 ms run due() at 350; if they keep coming every 100 ms, it runs at
  // 1000.
  timer_.event([weak = std::weak_ptr<LiveRowsCore>(shared_from_this())] {
    if (auto self = weak.lock(); self && !self->cancelled_) self->due();
  });
}

}  // namespace vt::detail
