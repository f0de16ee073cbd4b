/*
 * Sends blocking HTTP requests to a server on the loopback address, for tests. A single exchange
 * routine writes the request and reads the answer; it serves both one-off requests, each on a
 * fresh socket, and a connection kept open over many. The API client sits on the one-off form and
 * adds its key, token and paths. Network errors come out as exceptions, whereas an HTTP error
 * status is returned as an ordinary answer.
 */
#include "support/http_client.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

namespace vts::test {

namespace http = boost::beast::http;

namespace {

HttpAnswer exchange(boost::asio::ip::tcp::socket& socket, boost::beast::flat_buffer& buffer, http::verb method,
                    const std::string& target, const Headers& headers, const std::string& body, bool keepAlive) {
  // 11 stands for HTTP/1.1.
  http::request<http::string_body> request(method, target, 11);
  request.set(http::field::host, "127.0.0.1");
  request.keep_alive(keepAlive);
  for (const auto& [name, value] : headers) request.insert(name, value);
  if (!body.empty()) {
    // JSON is only the default: a content type among the caller's headers, added just above,
    // stays.
    if (request.find(http::field::content_type) == request.end()) {
      request.set(http::field::content_type, "application/json");
    }
    request.body() = body;
  }
  // Sets the Content-Length from the body, so it must come after the body is in place.
  request.prepare_payload();
  http::write(socket, request);
  // Any size of answer: benchmarks read whole journals.
  http::response_parser<http::string_body> parser;
  // Beast's parser otherwise refuses a body beyond its default limit.
  parser.body_limit(boost::none);
  http::read(socket, buffer, parser);
  http::response<http::string_body> response = parser.release();
  HttpAnswer answer{static_cast<int>(response.result_int()), response.body(), {}};
  // A header sent several times gives several entries, in the order received.
  for (const auto& field : response) answer.headers.emplace_back(field.name_string(), field.value());
  return answer;
}

}  // namespace

std::string HttpAnswer::header(const std::string& name) const {
  // Names compare without regard to case, and the first match wins. An absent header gives the
  // same empty string as an empty one.
  for (const auto& [key, value] : headers)
    if (boost::beast::iequals(key, name)) return value;
  return {};
}

HttpAnswer httpRequest(std::uint16_t port, http::verb method, const std::string& target, const Headers& headers,
                       const std::string& body) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  boost::beast::flat_buffer buffer;
  return exchange(socket, buffer, method, target, headers, body, false);
}

// The socket is built on the io context, so that member must stay declared before it. The buffer
// lives as long as the connection because a read may take in bytes beyond the current answer,
// which the next one needs.
struct HttpConnection::Link {
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket{io};
  boost::beast::flat_buffer buffer;
};

HttpConnection::HttpConnection(std::uint16_t port) : link_(std::make_unique<Link>()) {
  link_->socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  // Sends small requests at once instead of letting TCP hold them back to join them with later
  // data.
  link_->socket.set_option(boost::asio::ip::tcp::no_delay(true));
}

// Defined here, where Link is a complete type, as its deletion requires.
HttpConnection::~HttpConnection() = default;

HttpAnswer HttpConnection::request(http::verb method, const std::string& target, const Headers& headers,
                                   const std::string& body) {
  return exchange(link_->socket, link_->buffer, method, target, headers, body, true);
}

Headers ApiClient::headers() const {
  Headers out{{"apikey", apiKey_}};
  // An empty token means a caller who is not signed in: only the API key is sent.
  if (!token_.empty()) out.emplace_back("Authorization", "Bearer " + token_);
  return out;
}

HttpAnswer ApiClient::get(const std::string& target) const { return httpRequest(port_, http::verb::get, target, headers()); }

HttpAnswer ApiClient::post(const std::string& target, const Json& body, const std::string& prefer) const {
  auto h = headers();
  if (!prefer.empty()) h.emplace_back("Prefer", prefer);
  return httpRequest(port_, http::verb::post, target, h, body.dump());
}

HttpAnswer ApiClient::patch(const std::string& target, const Json& body) const {
  return httpRequest(port_, http::verb::patch, target, headers(), body.dump());
}

HttpAnswer ApiClient::del(const std::string& target) const {
  return httpRequest(port_, http::verb::delete_, target, headers());
}

HttpAnswer ApiClient::rpc(const std::string& name, const Json& arguments) const {
  return post("/rest/v1/rpc/" + name, arguments);
}

HttpAnswer ApiClient::upsert(const std::string& table, const Json& rows) const {
  // The Prefer value asks for rows that already exist to be merged with the new ones instead of
  // being refused as duplicates.
  return post("/rest/v1/" + table, rows, "resolution=merge-duplicates");
}

}  // namespace vts::test
