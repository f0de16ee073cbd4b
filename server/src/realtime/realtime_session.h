#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "api/api_request.h"
#include "http/connection_counter.h"
#include "realtime/channel_listener.h"

namespace vts {

class RealtimeHub;

// One client's WebSocket: who is listening (set by access_token messages)
// and which channels with which listeners it has joined.
class RealtimeSession : public std::enable_shared_from_this<RealtimeSession> {
 public:
  // `place` keeps the connection counted until the session ends.
  RealtimeSession(boost::beast::tcp_stream stream, RealtimeHub& hub, ConnectionCounter::Place place);

  void start(BeastRequest request);

  // Thread-safe: queues a text frame.
  void send(std::string text);

  struct Delivery {
    std::string userId;
    std::string token;  // checked again before each delivery: its session may have ended
    std::vector<std::pair<std::string, Json>> targets;  // channel, listener id
  };
  // The user (with a token still valid at `now`) and the listeners that the
  // change matches; nullopt when none or nobody is signed in.
  std::optional<Delivery> match(const Change& change, long long now);

 private:
  void read();
  void onMessage(const std::string& text);
  void write();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  RealtimeHub& hub_;
  ConnectionCounter::Place place_;
  std::deque<std::string> outbox_;  // these three used on the socket's strand only
  std::size_t outboxBytes_ = 0;
  bool closed_ = false;

  std::mutex mutex_;
  std::string userId_;
  std::string token_;
  long long expiresAt_ = 0;
  std::map<std::string, std::vector<ChannelListener>> channels_;
};

}  // namespace vts
