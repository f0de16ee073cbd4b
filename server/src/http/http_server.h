#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/api_request.h"

namespace vts {

// What the listener calls for each request. Handlers run on the I/O threads
// and must not throw; `request` answers through its Respond, at once or when
// the database has answered.
struct HttpHandlers {
  // `peer` is the client's address as the socket sees it.
  std::function<void(const BeastRequest&, const std::string& peer, Respond)> request;
  // A WebSocket upgrade request: nullopt takes the connection over through
  // `startWebSocket`; an answer refuses the upgrade with that response.
  std::function<std::optional<ApiResponse>(const BeastRequest&)> checkUpgrade;
  std::function<void(boost::beast::tcp_stream, BeastRequest)> startWebSocket;
};

// Accepts HTTP/1.1 connections (keep-alive) and answers each request. Each
// connection lives on one of the given I/O contexts (taken in turn), each run
// by one thread: a connection's work stays on its thread, with no hand-over
// between threads while a request is answered.
class HttpServer {
 public:
  HttpServer(std::vector<boost::asio::io_context*> contexts, const std::string& address, std::uint16_t port,
             HttpHandlers handlers);

  void start();
  std::uint16_t port() const;

 private:
  void accept();

  std::vector<boost::asio::io_context*> contexts_;
  std::size_t next_ = 0;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::shared_ptr<const HttpHandlers> handlers_;
};

}  // namespace vts
