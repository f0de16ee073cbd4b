/*
 * Keeps a channel's change listeners, builds the join message that announces them, and runs the
 * one a reported change was meant for. Listeners have to be registered before subscribe(), since
 * the join message lists those present when it is built. subscribe() hands the channel to its
 * owner through onSubscribe_; the owner sends the join message and later calls joined() and
 * deliver(). Both test subscribed_, so a detached channel runs no callback.
 */
#include "platform/data/realtime_channel.h"

#include "platform/async/async_errors.h"
#include "platform/data/data_log.h"

namespace vt {

QString wireName(PostgresChangeEvent event) {
  switch (event) {
    case PostgresChangeEvent::all:
      return QStringLiteral("*");
    case PostgresChangeEvent::insert:
      return QStringLiteral("INSERT");
    case PostgresChangeEvent::update:
      return QStringLiteral("UPDATE");
    case PostgresChangeEvent::remove:
      return QStringLiteral("DELETE");
  }
  return QStringLiteral("*");
}

std::optional<PostgresChangeEvent> changeEventFromWire(const QString& name) {
  for (auto event : {PostgresChangeEvent::all, PostgresChangeEvent::insert, PostgresChangeEvent::update,
                     PostgresChangeEvent::remove}) {
    // Searching through wireName keeps both directions in step; the match is case sensitive, so
    // "insert" gives nullopt.
    if (wireName(event) == name) return event;
  }
  return std::nullopt;
}

RealtimeChannel::RealtimeChannel(QString name, std::function<void(RealtimeChannel&)> onSubscribe)
    : name_(std::move(name)), onSubscribe_(std::move(onSubscribe)) {}

RealtimeChannel& RealtimeChannel::onPostgresChanges(PostgresChangeEvent event, QString schema, QString table,
                                                    std::optional<QString> filter, Callback callback) {
  // Ids follow the order of registration from 1, so the third listener gets 3 and none gets 0.
  const int id = static_cast<int>(listeners_.size()) + 1;
  listeners_.push_back({id, event, std::move(schema), std::move(table), std::move(filter), std::move(callback)});
  return *this;
}

void RealtimeChannel::subscribe() {
  // Set once, so the owner is told of the first call alone; the flag is up before onSubscribe_
  // runs.
  if (subscribed_) return;
  subscribed_ = true;
  if (onSubscribe_) onSubscribe_(*this);
}

Json RealtimeChannel::joinMessage() const {
  Json listeners = Json::array();
  for (const auto& listener : listeners_) {
    Json entry{{"id", listener.id},
               {"event", wireName(listener.event).toStdString()},
               {"schema", listener.schema.toStdString()},
               {"table", listener.table.toStdString()}};
    if (listener.filter) entry["filter"] = listener.filter->toStdString();
    listeners.push_back(std::move(entry));
  }
  return Json{{"type", "join"}, {"channel", name_.toStdString()}, {"listeners", std::move(listeners)}};
}

void RealtimeChannel::deliver(int listenerId, const PostgresChange& change) const {
  if (!subscribed_) return;
  for (const auto& listener : listeners_) {
    if (listener.id != listenerId || !listener.callback) continue;
    try {
      listener.callback(change);
    } catch (...) {
      qCWarning(dataLog).noquote() << "A change listener of channel" << name_
                                   << "failed:" << errorMessage(std::current_exception());
    }
  }
}

void RealtimeChannel::onJoined(std::function<void()> callback) { onJoined_ = std::move(callback); }

void RealtimeChannel::joined() const {
  if (!subscribed_ || !onJoined_) return;
  try {
    onJoined_();
  } catch (...) {
    qCWarning(dataLog).noquote() << "The join listener of channel" << name_
                                 << "failed:" << errorMessage(std::current_exception());
  }
}

void RealtimeChannel::detach() {
  subscribed_ = false;
  // The callback refers to the owner, which may be gone while others still hold this channel; a
  // later subscribe() then calls nothing.
  onSubscribe_ = nullptr;
}

}  // namespace vt
