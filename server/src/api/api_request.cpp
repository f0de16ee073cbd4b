/*
 * Turns a raw request into the form the handlers read; the result refers to `raw`, which must
 * outlive it.
 */
#include "api/api_request.h"

#include <stdexcept>

namespace vts {

ApiRequest parseTarget(const BeastRequest& raw, std::string clientAddress) {
  std::string_view target(raw.target().data(), raw.target().size());
  // Without a '?' this is npos: the whole target is the path and the query stays empty.
  const auto question = target.find('?');
  auto path = percentDecode(target.substr(0, question));
  if (!path) throw std::invalid_argument("malformed escape in the path");
  QueryParams query;
  if (question != std::string_view::npos) query = parseQuery(target.substr(question + 1));
  return ApiRequest{raw, std::move(*path), std::move(query), std::move(clientAddress)};
}

}  // namespace vts
