#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/async/stream.h"
#include "platform/data/entity_codec.h"
#include "platform/data/live_rows_core.h"
#include "platform/data/row_list.h"

namespace vt {
namespace detail {

// The rows of one table, kept by id from a full read and then changed by the
// records the realtime changes carry (LiveRowsCore decides when): this part
// holds the typed rows, reads them with `fetch` and the codec, and delivers
// them.
template <class T>
class LiveRows final : public LiveRowsCore {
 public:
  LiveRows(std::shared_ptr<RealtimeChannels> client, std::shared_ptr<const EntityCodec<T>> codec,
           std::function<Future<QList<T>>()> fetch, LiveRowsOptions options)
      : LiveRowsCore(std::move(client), codec->table(), std::move(options)),
        codec_(std::move(codec)),
        fetch_(std::move(fetch)) {}

  StreamController<RowList<T>>& output() { return output_; }

 private:
  void readAll(const CancelSource& reads) override {
    std::weak_ptr<LiveRows> weak = std::static_pointer_cast<LiveRows>(shared_from_this());
    const Future<QList<T>> result = startRead(fetch_, reads);
    result.then(
        [weak](const QList<T>& rows) {
          if (auto self = weak.lock()) self->readDone([&] { self->take(rows); });
        },
        [weak](std::exception_ptr error) {
          if (auto self = weak.lock()) self->readFailed(error);
        });
  }

  // The server gives rows in no defined order; by id, a changed row has one
  // place, the same a full read gives it.
  void take(QList<T> rows) {
    const auto byId = [this](const T& a, const T& b) { return codec_->id(a) < codec_->id(b); };
    if (!std::is_sorted(rows.cbegin(), rows.cend(), byId)) std::sort(rows.begin(), rows.end(), byId);
    rows_ = RowList<T>(std::move(rows));
  }

  bool applyRecord(const Json& record, const QString& changeId) override {
    std::optional<T> entity;
    try {
      entity = codec_->fromRow(record);
    } catch (...) {
      warnUnreadable(std::current_exception());
      return false;
    }
    const QString id = codec_->id(*entity);
    if (id != changeId) eraseRow(changeId);
    if (!holdsCompany(codec_->companyId(*entity))) {
      eraseRow(id);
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

  void eraseRow(const QString& id) override {
    const qsizetype at = position(id);
    if (at < rows_.size() && codec_->id(rows_[at]) == id) rows_.removeAt(at);
  }

  void deliver() override { output_.add(rows_); }
  void deliverError(std::exception_ptr error) override { output_.addError(error); }

  std::shared_ptr<const EntityCodec<T>> codec_;
  std::function<Future<QList<T>>()> fetch_;
  StreamController<RowList<T>> output_;
  // By id.
  RowList<T> rows_;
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
