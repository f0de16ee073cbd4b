#include "assistant/model_connection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace vts::assistant {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr std::size_t kReplyLimit = 4 * 1024 * 1024;

using Clock = std::chrono::steady_clock;
using Addresses = net::ip::tcp::resolver::results_type;

// The system's resolver takes no deadline: it runs on a thread of its own,
// and a name not resolved by `deadline` fails the call (the late answer is
// dropped when it comes).
Addresses resolveBy(const ModelTarget& target, Clock::time_point deadline) {
  struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    Addresses addresses;
    std::exception_ptr failure;
  };
  const auto pending = std::make_shared<Pending>();
  std::thread([pending, host = target.host, port = target.port] {
    Addresses addresses;
    std::exception_ptr failure;
    try {
      net::io_context io;
      addresses = net::ip::tcp::resolver(io).resolve(host, port);
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard lock(pending->mutex);
    pending->addresses = std::move(addresses);
    pending->failure = failure;
    pending->finished = true;
    pending->done.notify_all();
  }).detach();
  std::unique_lock lock(pending->mutex);
  if (!pending->done.wait_until(lock, deadline, [&] { return pending->finished; }))
    throw std::runtime_error("the model server's name was not resolved in time");
  if (pending->failure) std::rethrow_exception(pending->failure);
  return pending->addresses;
}

// Writes the request and reads the answer on a connected `stream`, then
// calls `done` with the first failure, if any.
template <class Stream, class Done>
void exchange(Stream& stream, http::request<http::string_body>& request, beast::flat_buffer& buffer,
              http::response_parser<http::string_body>& parser, Done done) {
  http::async_write(stream, request, [&stream, &buffer, &parser, done](beast::error_code error, std::size_t) {
    if (error) return done(error);
    http::async_read(stream, buffer, parser, [done](beast::error_code read, std::size_t) { done(read); });
  });
}

// The whole call, from the name's resolution to the answer's last byte, ends
// at `seconds`: every step after the resolution is asynchronous under one
// expiry of the connection.
}  // namespace

ModelAnswer postToModel(const ModelTarget& target, const std::string& key, const std::string& body, int seconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  const Addresses addresses = resolveBy(target, deadline);
  http::request<http::string_body> request{http::verb::post, target.path, 11};
  request.set(http::field::host, target.host);
  request.set(http::field::content_type, "application/json");
  request.set(http::field::authorization, "Bearer " + key);
  request.body() = body;
  request.prepare_payload();
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(kReplyLimit);
  beast::error_code failure;
  const auto done = [&failure](beast::error_code error) { failure = error; };

  net::io_context io;
  if (!target.tls) {
    beast::tcp_stream stream(io);
    stream.expires_at(deadline);
    stream.async_connect(addresses, [&](beast::error_code error, const auto&) {
      if (error) return done(error);
      exchange(stream, request, buffer, parser, done);
    });
    io.run();
  } else {
    net::ssl::context tls(net::ssl::context::tls_client);
    tls.set_default_verify_paths();
    beast::ssl_stream<beast::tcp_stream> stream(io, tls);
    stream.set_verify_mode(net::ssl::verify_peer);
    stream.set_verify_callback(net::ssl::host_name_verification(target.host));
    if (!SSL_set_tlsext_host_name(stream.native_handle(), target.host.c_str()))
      throw std::runtime_error("the model server's name cannot be sent");
    beast::get_lowest_layer(stream).expires_at(deadline);
    beast::get_lowest_layer(stream).async_connect(addresses, [&](beast::error_code error, const auto&) {
      if (error) return done(error);
      stream.async_handshake(net::ssl::stream_base::client, [&](beast::error_code shaken) {
        if (shaken) return done(shaken);
        exchange(stream, request, buffer, parser, done);
      });
    });
    io.run();
  }
  if (failure) throw beast::system_error(failure);
  http::response<http::string_body> answer = parser.release();
  return {static_cast<int>(answer.result_int()), std::move(answer.body())};
}

}  // namespace vts::assistant
