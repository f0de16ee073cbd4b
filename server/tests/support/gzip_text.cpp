/*
 * Unpacks a gzip stream held in memory, piece by piece, with zlib.
 */
#include "support/gzip_text.h"

#include <zlib.h>

namespace vts::test {

std::string inflated(const std::string& gzip) {
  z_stream z{};
  // 15 is the largest window; adding 16 makes zlib expect a gzip wrapper.
  if (inflateInit2(&z, 16 + 15) != Z_OK) return "<inflate failed to start>";
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  z.avail_in = static_cast<uInt>(gzip.size());
  int status = Z_OK;
  // Input cut short ends the loop too, as inflate then reports an error instead of Z_OK.
  while (status == Z_OK) {
    char piece[65536];
    z.next_out = reinterpret_cast<Bytef*>(piece);
    z.avail_out = sizeof piece;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(piece, sizeof piece - z.avail_out);
  }
  inflateEnd(&z);
  return status == Z_STREAM_END && z.avail_in == 0 ? out : "<not one whole gzip stream>";
}

}  // namespace vts::test
