/*
 * Connects a WebSocket to the local server and exchanges JSON messages with it. Connecting and
 * sending block, while receiving starts an asynchronous read and runs the io_context until a
 * message, an error or the deadline.
 */
#include "support/realtime_client.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

namespace vts::test {

// `io` comes before `ws`, which is built on it and must be destroyed first.
struct RealtimeClient::Link {
  boost::asio::io_context io;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws{io};
  boost::beast::flat_buffer buffer;
  bool reading = false;
  bool failed = false;
  std::optional<std::string> arrived;
};

RealtimeClient::RealtimeClient(std::uint16_t port, const std::string& apiKey) : link_(std::make_unique<Link>()) {
  link_->ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
  link_->ws.handshake("127.0.0.1", "/realtime/v1/websocket?apikey=" + apiKey);
}

RealtimeClient::~RealtimeClient() = default;

void RealtimeClient::send(const Json& message) {
  link_->ws.text(true);
  link_->ws.write(boost::asio::buffer(message.dump()));
}

std::optional<Json> RealtimeClient::receive(std::chrono::milliseconds timeout) {
  Link& link = *link_;
  // A read that outlasts its timeout stays pending and serves the next call, since a stream allows
  // one read at a time. After an error no new read starts.
  if (!link.reading && !link.failed && !link.arrived) {
    link.reading = true;
    link.ws.async_read(link.buffer, [&link](boost::beast::error_code error, std::size_t) {
      link.reading = false;
      if (error) {
        link.failed = true;
        return;
      }
      link.arrived = boost::beast::buffers_to_string(link.buffer.data());
      // Without this the next message would be appended to the old one.
      link.buffer.consume(link.buffer.size());
    });
  }
  // An io_context that ran out of work stays stopped until restarted.
  link.io.restart();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!link.arrived && !link.failed) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    link.io.run_one_for(deadline - now);
  }
  if (!link.arrived) return std::nullopt;
  Json message = Json::parse(*link.arrived);
  link.arrived.reset();
  return message;
}

}  // namespace vts::test
