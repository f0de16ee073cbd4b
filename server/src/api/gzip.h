#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "api/api_request.h"

namespace vts {

// Answers smaller than this go out as they are: compressing them saves less
// than it costs.
inline constexpr std::size_t kGzipFrom = 1024;

// Whether the request's Accept-Encoding takes gzip: named with a q above 0,
// or "*" above 0 when gzip is not named. A q that is not a number refuses.
bool acceptsGzip(const BeastRequest& request);

// Whether an answer of this content type is worth compressing (JSON and
// text; stored files are sent as they are).
bool compressibleType(std::string_view contentType);

// A gzip stream (RFC 1952) at zlib's level 1, written piece by piece.
class GzipStream {
 public:
  GzipStream();
  ~GzipStream();
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;

  // Appends to `out` what compressing `input` yields so far; with `finish`,
  // also the rest and the stream's trailer (nothing may be added after).
  void add(std::string_view input, std::string& out, bool finish = false);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole of `input` as one gzip stream.
std::string gzipped(std::string_view input);

}  // namespace vts
