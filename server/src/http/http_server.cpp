#include "http/http_server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <array>
#include <charconv>
#include <chrono>

namespace vts {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t kBodyLimit = 64 * 1024 * 1024;
constexpr auto kIdleTimeout = std::chrono::seconds(120);
using Clock = std::chrono::steady_clock;

bool hasHeader(const ApiResponse& answer, beast::string_view name) {
  for (const auto& header : answer.headers)
    if (beast::iequals(header.first, name)) return true;
  return false;
}

bool bodyless(int status) { return status / 100 == 1 || status == 204 || status == 304; }

// The status line and header block of an answer, written into `out` (whose
// room is kept from one request to the next).
void writeHead(std::string& out, unsigned version, bool keepAlive, const ApiResponse& answer) {
  out.clear();
  out += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
  char number[16];
  auto end = std::to_chars(number, number + sizeof number, answer.status).ptr;
  out.append(number, end);
  out += ' ';
  const auto reason = http::obsolete_reason(static_cast<http::status>(answer.status));
  out.append(reason.data(), reason.size());
  out += "\r\n";
  if (version == 10 && keepAlive) out += "Connection: keep-alive\r\n";
  if (version != 10 && !keepAlive) out += "Connection: close\r\n";
  if (!answer.body.empty() && !hasHeader(answer, "Content-Type")) {
    out += "Content-Type: application/json; charset=utf-8\r\n";
  }
  for (const auto& [name, value] : answer.headers) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
  }
  if (!bodyless(answer.status)) {
    out += "Content-Length: ";
    end = std::to_chars(number, number + sizeof number, answer.body.size()).ptr;
    out.append(number, end);
    out += "\r\n";
  }
  out += "\r\n";
}

// One HTTP/1.1 connection. Requests are read with Beast's parser; answers are
// written straight to the socket when it takes them at once (the usual case),
// and asynchronously otherwise. The idle timeout is a deadline that each read
// and write moves forward, watched by a timer that is set again only when it
// fires, so that no request pays for setting a timer.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::shared_ptr<const HttpHandlers> handlers)
      : socket_(std::move(socket)), timer_(socket_.get_executor()), handlers_(std::move(handlers)) {}

  void start() {
    beast::error_code ignored;
    socket_.non_blocking(true, ignored);
    deadline_ = Clock::now() + kIdleTimeout;
    watch();
    read();
  }

 private:
  void watch() {
    timer_.expires_at(deadline_);
    timer_.async_wait([weak = weak_from_this()](beast::error_code error) {
      auto self = weak.lock();
      if (error || !self || !self->socket_.is_open()) return;
      if (Clock::now() >= self->deadline_) {
        beast::error_code ignored;
        self->socket_.close(ignored);
        return;
      }
      self->watch();
    });
  }

  void read() {
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    deadline_ = Clock::now() + kIdleTimeout;
    http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->close();
      self->respond();
    });
  }

  // The request is kept until its answer is written: handlers that answer
  // later read it until then.
  void respond() {
    request_ = parser_->release();
    deadline_ = Clock::time_point::max();  // a slow answer is not an idle connection
    if (beast::websocket::is_upgrade(request_)) {
      auto refusal = handlers_->checkUpgrade(request_);
      if (!refusal) {
        timer_.cancel();
        beast::error_code ignored;
        socket_.non_blocking(false, ignored);
        handlers_->startWebSocket(beast::tcp_stream(std::move(socket_)), std::move(request_));
        return;
      }
      return write(std::move(*refusal));
    }
    // An answer may come from a worker thread: it is written on the connection's own.
    handlers_->request(request_, peer(), [self = shared_from_this()](ApiResponse answer) {
      net::dispatch(self->socket_.get_executor(),
                    [self, answer = std::move(answer)]() mutable { self->write(std::move(answer)); });
    });
  }

  std::string peer() const {
    beast::error_code error;
    const auto endpoint = socket_.remote_endpoint(error);
    return error ? std::string() : endpoint.address().to_string();
  }

  void write(ApiResponse answer) {
    const bool keepAlive = request_.keep_alive();
    writeHead(head_, request_.version(), keepAlive, answer);
    body_ = bodyless(answer.status) ? std::string() : std::move(answer.body);
    keepAlive_ = keepAlive;
    const std::array<net::const_buffer, 2> buffers{net::buffer(head_), net::buffer(body_)};
    beast::error_code error;
    const std::size_t sent = socket_.write_some(buffers, error);
    if (!error && sent == head_.size() + body_.size()) return written();
    if (error && error != net::error::would_block && error != net::error::try_again) return close();
    auto rest = std::make_shared<beast::buffers_suffix<std::array<net::const_buffer, 2>>>(buffers);
    rest->consume(error ? 0 : sent);
    deadline_ = Clock::now() + kIdleTimeout;
    net::async_write(socket_, *rest, [self = shared_from_this(), rest](beast::error_code failure, std::size_t) {
      if (failure) return self->close();
      self->written();
    });
  }

  void written() {
    if (!keepAlive_) return close();
    read();
  }

  void close() {
    beast::error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    timer_.cancel();
  }

  tcp::socket socket_;
  net::steady_timer timer_;
  Clock::time_point deadline_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  BeastRequest request_;
  std::string head_;
  std::string body_;
  bool keepAlive_ = true;
  std::shared_ptr<const HttpHandlers> handlers_;
};

}  // namespace

HttpServer::HttpServer(std::vector<boost::asio::io_context*> contexts, const std::string& address,
                       std::uint16_t port, HttpHandlers handlers)
    : contexts_(std::move(contexts)),
      acceptor_(*contexts_.at(0), tcp::endpoint(boost::asio::ip::make_address(address), port)),
      handlers_(std::make_shared<const HttpHandlers>(std::move(handlers))) {}

void HttpServer::start() { accept(); }

std::uint16_t HttpServer::port() const { return acceptor_.local_endpoint().port(); }

void HttpServer::accept() {
  auto& context = *contexts_[next_++ % contexts_.size()];
  acceptor_.async_accept(context, [this](beast::error_code error, tcp::socket socket) {
    if (!error) {
      socket.set_option(tcp::no_delay(true), error);
      std::make_shared<Session>(std::move(socket), handlers_)->start();
    }
    accept();
  });
}

}  // namespace vts
