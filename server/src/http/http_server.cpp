#include "http/http_server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>

namespace vts {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

constexpr std::size_t kBodyLimit = 64 * 1024 * 1024;
constexpr auto kIdleTimeout = std::chrono::seconds(120);

http::response<http::string_body> toBeast(const BeastRequest& request, ApiResponse answer) {
  http::response<http::string_body> response;
  response.version(request.version());
  response.keep_alive(request.keep_alive());
  response.result(static_cast<unsigned>(answer.status));
  if (!answer.body.empty()) response.set(http::field::content_type, "application/json; charset=utf-8");
  for (auto& [name, value] : answer.headers) response.set(name, value);
  response.body() = std::move(answer.body);
  response.prepare_payload();
  return response;
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::shared_ptr<const HttpHandlers> handlers)
      : stream_(std::move(socket)), handlers_(std::move(handlers)) {}

  void start() { read(); }

 private:
  void read() {
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    stream_.expires_after(kIdleTimeout);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->close();
      self->respond();
    });
  }

  void respond() {
    BeastRequest request = parser_->release();
    if (beast::websocket::is_upgrade(request)) {
      auto refusal = handlers_->checkUpgrade(request);
      if (!refusal) {
        stream_.expires_never();
        handlers_->startWebSocket(std::move(stream_), std::move(request));
        return;
      }
      return write(toBeast(request, std::move(*refusal)));
    }
    write(toBeast(request, handlers_->request(request)));
  }

  void write(http::response<http::string_body> answer) {
    auto response = std::make_shared<http::response<http::string_body>>(std::move(answer));
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                        if (error || !response->keep_alive()) return self->close();
                        self->read();
                      });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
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
