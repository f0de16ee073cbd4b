#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/api_request.h"
#include "http/body_budget.h"
#include "http/connection_counter.h"
#include "http/request_limits.h"

namespace vts {

// What the listener calls for each request. Handlers run on the I/O threads
// and should not throw: a throw is logged and answered as an internal error.
struct HttpHandlers {
  // Asked once a request's header is read, before any of its body.
  std::function<Admission(const BeastRequest& header)> admit;
  // `peer` is the client's address as the socket sees it.
  std::function<void(const BeastRequest&, const std::string& peer, Respond)> request;
  // A WebSocket upgrade request: nullopt takes the connection over through
  // `startWebSocket`; an answer refuses the upgrade with that response.
  std::function<std::optional<ApiResponse>(const BeastRequest&)> checkUpgrade;
  // `place` keeps the connection counted while the WebSocket is open.
  std::function<void(boost::beast::tcp_stream, BeastRequest, ConnectionCounter::Place place)> startWebSocket;
};

struct ConnectionLimits {
  // Time to send a request's header, on a new connection and between
  // requests; a body being read or an answer being made have longer.
  std::chrono::seconds headerTimeout{10};
  // Open connections from one client address; further ones are closed at once.
  std::size_t perAddress = 256;
  // Open connections in all.
  std::size_t total = 10000;
  // Bytes of all request bodies being read or held at once; past it a
  // request with a body is answered 503 before its body is read.
  std::uint64_t bodyBudget = 256ull * 1024 * 1024;
};

// Accepts HTTP/1.1 connections (keep-alive) and answers each request. Each
// connection lives on one of the given I/O contexts (taken in turn), each run
// by one thread: a connection's work stays on its thread, with no hand-over
// between threads while a request is answered.
class HttpServer {
 public:
  HttpServer(std::vector<boost::asio::io_context*> contexts, const std::string& address, std::uint16_t port,
             HttpHandlers handlers, ConnectionLimits limits = {});

  void start();
  std::uint16_t port() const;

 private:
  void accept();
  void acceptLater();
  void serve(boost::asio::ip::tcp::socket socket);

  std::vector<boost::asio::io_context*> contexts_;
  std::size_t next_ = 0;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptRetry_;
  std::shared_ptr<const HttpHandlers> handlers_;
  std::chrono::seconds headerTimeout_;
  std::shared_ptr<ConnectionCounter> counter_;
  std::shared_ptr<BodyBudget> budget_;
};

}  // namespace vts
