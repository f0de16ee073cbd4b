/*
 * Runs one WebSocket for a set of channels: it sends the access token and the joins, and passes
 * incoming changes to the channel they name. channels_ outlives a connection, so onConnected() can
 * join the subscribed ones again from it. When the socket becomes unconnected, onUnconnected()
 * starts a timer that leads back to open(), provided a channel is still subscribed. Callbacks may
 * remove channels, so message handling holds its own reference while one runs.
 */
#include "platform/data/realtime_client.h"

#include <QWebSocket>
#include <algorithm>

#include "platform/data/column_values.h"
#include "platform/data/data_log.h"
#include "platform/data/json_text.h"

namespace vt {

RealtimeClient::RealtimeClient(QUrl socketUrl)
    : url_(std::move(socketUrl)), socket_(std::make_unique<QWebSocket>()) {
  reconnectTimer_.setSingleShot(true);
  QObject::connect(&reconnectTimer_, &QTimer::timeout, [this] { open(); });
  QObject::connect(socket_.get(), &QWebSocket::connected, [this] { onConnected(); });
  // A failed attempt to connect ends in this state just as a lost connection does, so both lead to
  // a retry.
  QObject::connect(socket_.get(), &QWebSocket::stateChanged, [this](QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::UnconnectedState) onUnconnected();
  });
  QObject::connect(socket_.get(), &QWebSocket::textMessageReceived, [this](const QString& text) { onMessage(text); });
}

RealtimeClient::~RealtimeClient() {
  // No signal of the closing socket may reach this half-destroyed object.
  QObject::disconnect(socket_.get(), nullptr, nullptr, nullptr);
  socket_->abort();
  // Others may still hold these channels, and their subscribe callback captures this client;
  // detaching clears it.
  for (auto& channel : channels_) channel->detach();
}

std::shared_ptr<RealtimeChannel> RealtimeClient::channel(const QString& name) {
  auto found = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c->name() == name; });
  if (found != channels_.end()) return *found;
  auto created = std::make_shared<RealtimeChannel>(name, [this](RealtimeChannel& subscribed) { join(subscribed); });
  channels_.push_back(created);
  return created;
}

void RealtimeClient::remove(const std::shared_ptr<RealtimeChannel>& channel) {
  auto found = std::find(channels_.begin(), channels_.end(), channel);
  if (found == channels_.end()) return;
  // This test has to come before detach(), which clears the subscribed flag it reads.
  if (channel->isSubscribed() && isConnected())
    send(Json{{"type", "leave"}, {"channel", channel->name().toStdString()}});
  channel->detach();
  channels_.erase(found);
}

void RealtimeClient::setAccessToken(const QString& token) {
  if (token == accessToken_) return;
  const bool signedOut = token.isEmpty();
  // Stored before the socket is touched: the connection that follows a sign-out reads it in
  // onConnected() and, finding it empty, sends no token.
  accessToken_ = token;
  // Without a connection, storing the token is enough, because onConnected() sends it.
  if (!isConnected()) return;
  // The protocol has no message for "nobody": a fresh connection is anonymous.
  if (signedOut)
    socket_->close();
  else
    send(Json{{"type", "access_token"}, {"token", token.toStdString()}});
}

bool RealtimeClient::isConnected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

void RealtimeClient::join(RealtimeChannel& channel) {
  // While the socket is connecting or the retry timer runs, nothing is sent here: the channel is
  // already marked subscribed, so onConnected() joins it. Opening during the timer's wait would
  // defeat the back-off.
  if (isConnected()) {
    send(channel.joinMessage());
  } else if (socket_->state() == QAbstractSocket::UnconnectedState && !reconnectTimer_.isActive()) {
    open();  // joined once connected
  }
}

void RealtimeClient::open() {
  if (socket_->state() != QAbstractSocket::UnconnectedState) return;
  socket_->open(url_);
}

void RealtimeClient::onConnected() {
  // A connection that succeeds resets the back-off, so the next drop waits 1 s again.
  failedAttempts_ = 0;
  // The token goes out ahead of the joins, so that the server has it when it handles them.
  if (!accessToken_.isEmpty()) send(Json{{"type", "access_token"}, {"token", accessToken_.toStdString()}});
  for (const auto& channel : channels_) {
    if (channel->isSubscribed()) send(channel->joinMessage());
  }
}

void RealtimeClient::onUnconnected() {
  // With no subscribed channel there is nothing to hear, so the client stays offline until join()
  // opens the socket.
  const bool anySubscribed =
      std::any_of(channels_.begin(), channels_.end(), [](const auto& c) { return c->isSubscribed(); });
  if (!anySubscribed || reconnectTimer_.isActive()) return;
  // Back off 1 s, 2 s, 4 s ... up to 30 s while the server stays away.
  const int delaySeconds = std::min(30, 1 << std::min(failedAttempts_, 5));
  ++failedAttempts_;
  reconnectTimer_.start(delaySeconds * 1000);
}

void RealtimeClient::onMessage(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  Json message = JsonText(bytes).toJson();
  if (!message.is_object()) {
    qCWarning(dataLog).noquote() << "The realtime service sent something that is not a JSON object:" << text;
    return;
  }
  const QString type = textAt(message, "type");
  const QString name = textAt(message, "channel");
  if (type == QLatin1String("error")) {
    qCWarning(dataLog).noquote() << "The realtime service refused channel" << name << ":" << textAt(message, "message");
    return;
  }
  if (type != QLatin1String("change") && type != QLatin1String("joined")) return;
  auto found = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c->name() == name; });
  // A message may still arrive for a channel that was removed meanwhile; it is dropped.
  if (found == channels_.end()) return;
  if (type == QLatin1String("joined")) {
    const auto channel = *found;  // the callback may remove the channel
    channel->joined();
    return;
  }
  PostgresChange change;
  // An event name that is not known becomes `all`, so the change is still delivered.
  change.event = changeEventFromWire(textAt(message, "event")).value_or(PostgresChangeEvent::all);
  change.schema = textAt(message, "schema");
  change.table = textAt(message, "table");
  change.id = textOf(message.value("id", Json()));
  if (auto company = message.find("company_id"); company != message.end() && !company->is_null())
    change.companyId = textOf(*company);
  if (auto record = message.find("record"); record != message.end() && record->is_object())
    change.record = std::move(*record);
  if (auto omitted = message.find("record_omitted"); omitted != message.end() && omitted->is_boolean())
    change.recordOmitted = omitted->get<bool>();
  if (auto seq = message.find("seq"); seq != message.end() && seq->is_number_integer())
    change.seq = seq->get<qint64>();
  auto listenerId = message.find("listener");
  // A missing or non-integer listener id becomes 0, which no listener has, so deliver() runs
  // nothing.
  const int listener = listenerId != message.end() && listenerId->is_number_integer() ? listenerId->get<int>() : 0;
  const auto channel = *found;  // a callback may remove the channel
  channel->deliver(listener, change);
}

void RealtimeClient::send(const Json& message) { socket_->sendTextMessage(QString::fromStdString(message.dump())); }

}  // namespace vt
