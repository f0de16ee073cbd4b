#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/future.h"
#include "platform/data/json.h"

namespace vt {

// Which row changes a listener hears ("*", "INSERT", "UPDATE", "DELETE").
enum class PostgresChangeEvent { all, insert, update, remove };

QString wireName(PostgresChangeEvent event);
std::optional<PostgresChangeEvent> changeEventFromWire(const QString& name);

// One change of a row, as the realtime service reports it.
struct PostgresChange {
  PostgresChangeEvent event = PostgresChangeEvent::all;
  QString schema;
  QString table;
  QString id;
  std::optional<QString> companyId;
  // The row after an INSERT or UPDATE of a company table, in the form of a
  // REST read of `*`; none for a DELETE and for other tables.
  std::optional<Json> record;
  // The server had the row but did not send it (too large, moved, unreadable).
  bool recordOmitted = false;
  // 1, 2, 3, ... per join of the channel; a gap means changes were lost.
  std::optional<qint64> seq;
};

// A named group of change listeners on the client's realtime connection.
// Register listeners, then subscribe; the client joins the channel on the
// server and hands every change to the listener it was meant for.
class RealtimeChannel {
 public:
  using Callback = std::function<void(const PostgresChange&)>;
  struct Listener {
    int id = 0;
    PostgresChangeEvent event = PostgresChangeEvent::all;
    QString schema;
    QString table;
    // "<column>=eq.<value>", or none for every change of the table.
    std::optional<QString> filter;
    Callback callback;
  };

  // `onSubscribe` is how the owner of the connection learns of subscribe().
  RealtimeChannel(QString name, std::function<void(RealtimeChannel&)> onSubscribe);

  const QString& name() const { return name_; }
  RealtimeChannel& onPostgresChanges(PostgresChangeEvent event, QString schema, QString table,
                                     std::optional<QString> filter, Callback callback);
  void subscribe();
  bool isSubscribed() const { return subscribed_; }
  const std::vector<Listener>& listeners() const { return listeners_; }

  // The protocol's join message of this channel.
  Json joinMessage() const;
  // Runs the callback of listener `listenerId`; a failing callback is logged.
  void deliver(int listenerId, const PostgresChange& change) const;
  // The channel was removed from its connection: it hears nothing more.
  void detach();
  // `callback` runs each time the server confirms a join of this channel:
  // after subscribe(), and again after every reconnect of the connection.
  void onJoined(std::function<void()> callback);
  // The server confirmed a join.
  void joined() const;

 private:
  QString name_;
  std::function<void(RealtimeChannel&)> onSubscribe_;
  std::vector<Listener> listeners_;
  std::function<void()> onJoined_;
  bool subscribed_ = false;
};

// Where channels come from: the hosted client, or a stand-in in tests.
class RealtimeChannels {
 public:
  virtual ~RealtimeChannels() = default;
  virtual std::shared_ptr<RealtimeChannel> channel(const QString& name) = 0;
  // Leaves the channel on the server and forgets it.
  virtual Future<void> removeChannel(std::shared_ptr<RealtimeChannel> channel) = 0;
};

}  // namespace vt
