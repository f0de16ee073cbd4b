#pragma once

#include <cstdint>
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

// A part of a gzip stream compressed apart from the others (so that parts
// can be compressed side by side): raw deflate at zlib's level 1 that ends
// on a byte boundary, the stream's final block when `last`, with the CRC and
// length of its input.
struct DeflatedPart {
  std::string bytes;
  unsigned long crc = 0;
  std::uint64_t size = 0;
};
DeflatedPart deflatePart(std::string_view input, bool last);

// Joins deflated parts, in order, into one gzip stream.
class GzipJoin {
 public:
  // What goes out for `part`: with the stream's header before the first,
  // and its trailer after the last.
  std::string add(DeflatedPart part, bool last);

 private:
  bool started_ = false;
  unsigned long crc_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace vts
