#pragma once

#include <boost/beast/http/verb.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/json.h"

namespace vts::test {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpAnswer {
  int status = 0;
  std::string body;
  Headers headers;
  Json json() const { return body.empty() ? Json() : Json::parse(body); }
  // The first header of that name (any letter case), "" when there is none.
  std::string header(const std::string& name) const;
};

// One HTTP/1.1 request to 127.0.0.1:port on a new connection.
HttpAnswer httpRequest(std::uint16_t port, boost::beast::http::verb method, const std::string& target,
                       const Headers& headers = {}, const std::string& body = {});
inline HttpAnswer httpGet(std::uint16_t port, const std::string& target) {
  return httpRequest(port, boost::beast::http::verb::get, target);
}

// A keep-alive connection for many requests (benchmarks).
class HttpConnection {
 public:
  explicit HttpConnection(std::uint16_t port);
  ~HttpConnection();
  HttpAnswer request(boost::beast::http::verb method, const std::string& target, const Headers& headers = {},
                     const std::string& body = {});

 private:
  // The socket and its read buffer, kept out of this header.
  struct Link;
  std::unique_ptr<Link> link_;
};

// The calls an application makes: publishable key always, bearer token once
// signed in.
class ApiClient {
 public:
  ApiClient(std::uint16_t port, std::string apiKey, std::string accessToken = {})
      : port_(port), apiKey_(std::move(apiKey)), token_(std::move(accessToken)) {}

  void setToken(std::string token) { token_ = std::move(token); }

  HttpAnswer get(const std::string& target) const;
  HttpAnswer post(const std::string& target, const Json& body, const std::string& prefer = {}) const;
  HttpAnswer patch(const std::string& target, const Json& body) const;
  HttpAnswer del(const std::string& target) const;
  HttpAnswer rpc(const std::string& name, const Json& arguments = Json::object()) const;
  // Upsert on "id" with merge-duplicates.
  HttpAnswer upsert(const std::string& table, const Json& rows) const;

  Headers headers() const;

 private:
  std::uint16_t port_;
  std::string apiKey_;
  std::string token_;
};

}  // namespace vts::test
