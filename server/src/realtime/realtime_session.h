#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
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
#include "realtime/realtime_hub.h"

namespace vts {

// One client's WebSocket: who is listening (set by access_token messages)
// and which channels with which listeners it has joined.
class RealtimeSession : public std::enable_shared_from_this<RealtimeSession> {
 public:
  // `place` keeps the connection counted until the session ends.
  RealtimeSession(boost::beast::tcp_stream stream, RealtimeHub& hub, ConnectionCounter::Place place);

  void start(BeastRequest request);

  // Thread-safe: queues a text frame.
  void send(std::string text);

  boost::asio::any_io_executor executor() { return ws_.get_executor(); }

  // On the socket's own thread: the change at `index` of `batch`, happened
  // by `now` (unix seconds), handed out in piece `round`. It goes out to the
  // listeners it matches once the user's access to it is known; changes go
  // out in the order offered.
  void offer(const std::shared_ptr<const ChangeBatch>& batch, std::size_t index, long long now, std::uint64_t round);

  // A listener a change goes to.
  struct Target {
    std::string channel;
    Json listener;          // its id
    std::uint64_t join = 0;  // the join of the channel it belongs to
  };
  struct Delivery {
    std::string userId;
    std::string token;  // checked again before delivering: its session may have ended
    std::vector<Target> targets;
  };
  // The user (with a token still valid at `now`) and the listeners that the
  // change matches; nullopt when none or nobody is signed in.
  std::optional<Delivery> match(const Change& change, long long now);

 private:
  // A matched change waiting for, or given, the user's access answer.
  struct Pending {
    std::shared_ptr<const ChangeBatch> batch;
    std::size_t index = 0;
    std::vector<Target> targets;
    std::optional<bool> visible;
  };

  void read();
  void received(const std::string& text);  // a message read: handled, or answered with an error
  void onMessage(const std::string& text);
  void enqueue(std::string text);  // on the socket's thread
  void write();
  void close();
  bool tokenHolds(const std::string& token, std::uint64_t round);
  void answered(std::uint64_t sequence, bool visible);
  void deliverReady();
  void deliver(const Pending& pending);
  void skipSeq();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  RealtimeHub& hub_;
  ConnectionCounter::Place place_;
  // Used on the socket's own thread only:
  std::deque<std::string> outbox_;
  std::size_t outboxBytes_ = 0;
  bool closed_ = false;
  std::deque<Pending> pending_;
  std::uint64_t firstPending_ = 0;  // the sequence number of pending_.front()
  std::uint64_t tokenRound_ = 0;    // the piece whose token check is kept
  std::string tokenChecked_;
  bool tokenValid_ = false;

  std::mutex mutex_;
  std::string userId_;
  std::string token_;
  long long expiresAt_ = 0;
  // A joined channel. Its change messages are numbered from 1 for each join
  // ("seq"), so that a client sees when one is missing.
  struct Channel {
    std::vector<ChannelListener> listeners;
    std::uint64_t join = 0;
    std::uint64_t sent = 0;
  };
  std::map<std::string, Channel> channels_;
  std::uint64_t joins_ = 0;
};

}  // namespace vts
