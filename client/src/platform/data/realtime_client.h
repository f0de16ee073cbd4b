#pragma once

#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

#include "platform/data/json.h"
#include "platform/data/realtime_channel.h"

class QWebSocket;

namespace vt {

// The one realtime connection of a hosted client: a WebSocket that is opened
// when the first channel subscribes, tells the server whose token it
// listens with, joins the channels, routes change events to them, and after a
// drop reconnects and joins them all again.
class RealtimeClient {
 public:
  // `socketUrl`: ws(s)://host/realtime/v1/websocket?apikey=<key>.
  explicit RealtimeClient(QUrl socketUrl);
  ~RealtimeClient();
  RealtimeClient(const RealtimeClient&) = delete;
  RealtimeClient& operator=(const RealtimeClient&) = delete;

  // A channel of that name: the one already registered, or a new one.
  std::shared_ptr<RealtimeChannel> channel(const QString& name);
  // Leaves the channel (when it was joined) and forgets it.
  void remove(const std::shared_ptr<RealtimeChannel>& channel);
  // The access token to listen with; empty when signed out. A new token is
  // sent at once; signing out reconnects as an anonymous listener.
  void setAccessToken(const QString& token);

  bool isConnected() const;
  std::size_t channelCount() const { return channels_.size(); }

 private:
  void join(RealtimeChannel& channel);
  void open();
  void onConnected();
  void onUnconnected();
  void onMessage(const QString& text);
  void send(const Json& message);

  QUrl url_;
  std::unique_ptr<QWebSocket> socket_;
  QTimer reconnectTimer_;
  int failedAttempts_ = 0;
  QString accessToken_;
  std::vector<std::shared_ptr<RealtimeChannel>> channels_;
};

}  // namespace vt
