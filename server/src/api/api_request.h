#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/body_stream.h"
#include "util/url.h"

namespace vts {

using BeastRequest = boost::beast::http::request<boost::beast::http::string_body>;

// A request as the handlers see it: method, decoded path and query, headers, body.
struct ApiRequest {
  const BeastRequest& raw;
  std::string path;
  QueryParams query;
  std::string clientAddress;  // for per-address limits

  boost::beast::http::verb method() const { return raw.method(); }
  const std::string& body() const { return raw.body(); }
  std::string header(std::string_view name) const {
    auto it = raw.find(boost::beast::string_view(name.data(), name.size()));
    return it == raw.end() ? std::string() : std::string(it->value());
  }
  std::string queryValue(std::string_view key) const {
    for (const auto& [k, v] : query)
      if (k == key) return v;
    return {};
  }
};

struct ApiResponse {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Set instead of `body` for an answer sent while it is made.
  std::shared_ptr<BodyStream> stream;

  static ApiResponse json(int status, std::string body) { return {status, std::move(body), {}, nullptr}; }
  static ApiResponse empty(int status) { return {status, {}, {}, nullptr}; }
};

// Takes the answer to a request: called once, from any thread; the request
// stays alive until then.
using Respond = std::function<void(ApiResponse)>;

// Splits a request target into path and query; throws std::invalid_argument
// for a broken escape.
ApiRequest parseTarget(const BeastRequest& raw, std::string clientAddress = {});

}  // namespace vts
