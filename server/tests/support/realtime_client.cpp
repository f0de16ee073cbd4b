#include "support/realtime_client.h"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

namespace vts::test {

RealtimeClient::RealtimeClient(std::uint16_t port, const std::string& apiKey) : ws_(io_) {
  ws_.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
  ws_.handshake("127.0.0.1", "/realtime/v1/websocket?apikey=" + apiKey);
}

void RealtimeClient::send(const Json& message) {
  ws_.text(true);
  ws_.write(boost::asio::buffer(message.dump()));
}

std::optional<Json> RealtimeClient::receive(std::chrono::milliseconds timeout) {
  if (!reading_ && !failed_ && !arrived_) {
    reading_ = true;
    ws_.async_read(buffer_, [this](boost::beast::error_code error, std::size_t) {
      reading_ = false;
      if (error) {
        failed_ = true;
        return;
      }
      arrived_ = boost::beast::buffers_to_string(buffer_.data());
      buffer_.consume(buffer_.size());
    });
  }
  io_.restart();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!arrived_ && !failed_) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    io_.run_one_for(deadline - now);
  }
  if (!arrived_) return std::nullopt;
  Json message = Json::parse(*arrived_);
  arrived_.reset();
  return message;
}

}  // namespace vts::test
