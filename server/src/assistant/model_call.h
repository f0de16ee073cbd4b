#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "assistant/model_connection.h"

// The model call's exchange is compiled once per kind of connection: the
// plain one in model_connection.cpp, the TLS one in model_call_tls.cpp.

namespace vts::assistant {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr std::size_t kReplyLimit = 4 * 1024 * 1024;

using Clock = std::chrono::steady_clock;
using Addresses = net::ip::tcp::resolver::results_type;

// One POST and its answer. Every step is asynchronous on the model thread:
// the name is resolved on a thread of its own (the system's resolver takes no
// deadline), which hands the addresses back; a timer ends the call at its
// deadline until the connection, whose expiry is the same deadline, takes
// over.
class ModelCall : public std::enable_shared_from_this<ModelCall> {
 public:
  ModelCall(net::io_context& io, ModelTarget target, const std::string& key, std::string body,
            Clock::time_point deadline, ModelDone done)
      : io_(io), target_(std::move(target)), deadline_(deadline), timer_(io), done_(std::move(done)) {
    request_.method(http::verb::post);
    request_.target(target_.path);
    request_.version(11);
    request_.set(http::field::host, target_.host);
    request_.set(http::field::content_type, "application/json");
    request_.set(http::field::authorization, "Bearer " + key);
    request_.body() = std::move(body);
    request_.prepare_payload();
    parser_.body_limit(kReplyLimit);
  }

  void start() {
    timer_.expires_at(deadline_);
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (!error && !self->resolved_)
        self->fail(std::make_exception_ptr(std::runtime_error("the model server's name was not resolved in time")));
    });
    std::thread([self = shared_from_this()] {
      Addresses addresses;
      std::exception_ptr failure;
      try {
        net::io_context own;
        addresses = net::ip::tcp::resolver(own).resolve(self->target_.host, self->target_.port);
      } catch (...) {
        failure = std::current_exception();
      }
      net::post(self->io_, [self, addresses = std::move(addresses), failure] { self->resolved(addresses, failure); });
    }).detach();
  }

 private:
  void resolved(const Addresses& addresses, std::exception_ptr failure) {
    if (finished_) return;
    resolved_ = true;
    timer_.cancel();
    if (failure) return fail(failure);
    if (!target_.tls) {
      plain_.emplace(io_);
      plain_->expires_at(deadline_);
      plain_->async_connect(addresses, [self = shared_from_this()](beast::error_code error, const auto&) {
        if (error) return self->failWith(error);
        self->exchange(*self->plain_);
      });
      return;
    }
    connectSecure(addresses);
  }

  // model_call_tls.cpp
  void connectSecure(const Addresses& addresses);

  template <class Stream>
  void exchange(Stream& stream) {
    http::async_write(stream, request_, [self = shared_from_this(), &stream](beast::error_code error, std::size_t) {
      if (error) return self->failWith(error);
      self->sent_ = true;
      // The parser's body limit holds for an answer ended by closing or in
      // chunks, but not for one that announces its length: that length is
      // checked here, before the body is read.
      http::async_read_header(stream, self->buffer_, self->parser_, [self, &stream](beast::error_code head, std::size_t) {
        if (head) return self->failWith(head);
        if (const auto length = self->parser_.content_length(); length && *length > kReplyLimit)
          return self->fail(std::make_exception_ptr(std::runtime_error("the model's answer is longer than 4 MiB")));
        http::async_read(stream, self->buffer_, self->parser_, [self](beast::error_code read, std::size_t) {
          if (read) return self->failWith(read);
          http::response<http::string_body> answer = self->parser_.release();
          self->finish(ModelAnswer{static_cast<int>(answer.result_int()), std::move(answer.body())}, nullptr);
        });
      });
    });
  }

  void failWith(beast::error_code error) { fail(std::make_exception_ptr(beast::system_error(error))); }
  void fail(std::exception_ptr failure) { finish({}, failure); }

  void finish(ModelAnswer answer, std::exception_ptr failure) {
    if (finished_) return;
    finished_ = true;
    timer_.cancel();
    beast::error_code ignored;
    if (plain_) plain_->socket().close(ignored);
    if (secure_) beast::get_lowest_layer(*secure_).socket().close(ignored);
    answer.delivered = sent_;
    ModelDone done = std::move(done_);
    try {
      done(std::move(answer), failure);
    } catch (...) {
      // `done` answers its own failures; nothing may end the model thread.
    }
  }

  net::io_context& io_;
  ModelTarget target_;
  Clock::time_point deadline_;
  net::steady_timer timer_;
  ModelDone done_;
  http::request<http::string_body> request_;
  beast::flat_buffer buffer_;
  http::response_parser<http::string_body> parser_;
  std::optional<beast::tcp_stream> plain_;
  std::optional<net::ssl::context> tls_;
  std::optional<beast::ssl_stream<beast::tcp_stream>> secure_;
  bool resolved_ = false;
  bool sent_ = false;
  bool finished_ = false;
};

}  // namespace vts::assistant
