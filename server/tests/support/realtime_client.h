#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "util/json.h"

namespace vts::test {

// A realtime WebSocket client that waits for messages with a time limit.
class RealtimeClient {
 public:
  RealtimeClient(std::uint16_t port, const std::string& apiKey);

  void send(const Json& message);
  // The next message, or nullopt when none arrives in time.
  std::optional<Json> receive(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
  boost::beast::flat_buffer buffer_;
  bool reading_ = false;
  bool failed_ = false;
  std::optional<std::string> arrived_;
};

}  // namespace vts::test
