/*
 * Decides whether an answer may be gzipped and compresses it in one of two ways. GzipStream keeps
 * one zlib state across calls and writes header and trailer itself; gzipped() is a single run of
 * it. deflatePart() instead compresses a part with a state of its own, sharing nothing with other
 * calls, and GzipJoin adds the header, the combined checksum and the trailer around the parts. The
 * parts must reach GzipJoin in input order, with `last` set on the same part in both steps.
 */
#include "api/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace vts {

namespace http = boost::beast::http;

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Only `text` is folded, so `lower` must already be in lower case.
bool equalsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  return true;
}

// A qvalue ("0", "0.5", "1.000"): whether it is above zero; nullopt when it
// is not one.
std::optional<bool> positiveQuality(std::string_view value) {
  if (value.empty() || (value[0] != '0' && value[0] != '1')) return std::nullopt;
  bool positive = value[0] == '1';
  if (value.size() == 1) return positive;
  // At most three decimals: "0.125" is five characters long, and "0.1250" is refused.
  if (value[1] != '.' || value.size() > 5) return std::nullopt;
  for (char c : value.substr(2)) {
    if (c < '0' || c > '9') return std::nullopt;
    // One nonzero decimal settles it: "0.001" is above zero, "0.000" is not, and "1.001" is
    // malformed.
    if (c != '0') {
      if (value[0] == '1') return std::nullopt;  // above 1
      positive = true;
    }
  }
  return positive;
}

// Whether one item ("gzip;q=0.8") accepts its coding; nullopt when its q is malformed.
std::optional<bool> itemAccepts(std::string_view parameters) {
  // An item without a q counts as accepted; parameters of other names are skipped, and of several
  // q the last one decides.
  bool accepted = true;
  while (!parameters.empty()) {
    const auto semicolon = parameters.find(';');
    const std::string_view parameter = trimmed(parameters.substr(0, semicolon));
    parameters = semicolon == std::string_view::npos ? std::string_view() : parameters.substr(semicolon + 1);
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos || !equalsLower(trimmed(parameter.substr(0, equals)), "q")) continue;
    const auto quality = positiveQuality(trimmed(parameter.substr(equals + 1)));
    if (!quality) return std::nullopt;
    accepted = *quality;
  }
  return accepted;
}

}  // namespace

bool acceptsGzip(const BeastRequest& request) {
  // Unset means not named, which differs from refused: "gzip;q=0, *" sets gzip to false and any to
  // true, and the answer is no, because the explicit entry outranks the wildcard.
  std::optional<bool> gzip;
  std::optional<bool> any;
  auto [begin, end] = request.equal_range(http::field::accept_encoding);
  for (auto field = begin; field != end; ++field) {
    std::string_view value(field->value().data(), field->value().size());
    while (!value.empty()) {
      const auto comma = value.find(',');
      const std::string_view item = value.substr(0, comma);
      value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
      const auto semicolon = item.find(';');
      const std::string_view coding = trimmed(item.substr(0, semicolon));
      const auto accepts =
          itemAccepts(semicolon == std::string_view::npos ? std::string_view() : item.substr(semicolon + 1));
      if (equalsLower(coding, "gzip") || equalsLower(coding, "x-gzip")) gzip = accepts.value_or(false);
      else if (coding == "*") any = accepts.value_or(false);
    }
  }
  if (gzip) return *gzip;
  return any.value_or(false);
}

bool compressibleType(std::string_view contentType) {
  const auto starts = [&](std::string_view prefix) {
    // A prefix is enough, so a charset after the type does no harm; an answer without a type also
    // counts as compressible.
    return contentType.size() >= prefix.size() && equalsLower(contentType.substr(0, prefix.size()), prefix);
  };
  return contentType.empty() || starts("application/json") || starts("text/");
}

struct GzipStream::State {
  z_stream stream{};
  bool finished = false;
};

GzipStream::GzipStream() : state_(std::make_unique<State>()) {
  // 16 + 15: a gzip header and trailer around a deflate stream with a 32 KiB window.
  if (deflateInit2(&state_->stream, 1, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot start a gzip stream");
  }
}

GzipStream::~GzipStream() { deflateEnd(&state_->stream); }

// The zlib state lives on between calls, so output for this input may appear only in a later call.
// Call it with `finish` once at the end, or the stream stays without its trailer.
void GzipStream::add(std::string_view input, std::string& out, bool finish) {
  if (state_->finished) throw std::logic_error("the gzip stream has ended");
  z_stream& z = state_->stream;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  z.avail_in = static_cast<uInt>(input.size());
  const int flush = finish ? Z_FINISH : Z_NO_FLUSH;
  for (;;) {
    // JSON shrinks to a fifth or less; the string grows as needed beyond that.
    const std::size_t room = std::clamp<std::size_t>(z.avail_in / 4, 16 * 1024, 1024 * 1024);
    const std::size_t before = out.size();
    out.resize(before + room);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    z.avail_out = static_cast<uInt>(room);
    const int status = deflate(&z, flush);
    // Cuts off the part of the room that deflate did not fill, so `out` holds only real output
    // before the next round.
    out.resize(before + room - z.avail_out);
    if (status == Z_STREAM_END) {
      state_->finished = true;
      return;
    }
    // Z_BUF_ERROR only means that no progress was possible this time, as when the previous round
    // filled the room exactly; it is not a failure.
    if (status != Z_OK && status != Z_BUF_ERROR) throw std::runtime_error("gzip compression failed");
    // A full output buffer may hide more pending output, so the loop goes round again; with
    // `finish` only Z_STREAM_END ends it.
    if (z.avail_in == 0 && z.avail_out != 0 && !finish) return;
  }
}

std::string gzipped(std::string_view input) {
  std::string out;
  out.reserve(input.size() / 4 + 64);
  GzipStream stream;
  // zlib counts input in 32-bit sizes: very large bodies go in pieces.
  constexpr std::size_t kPiece = 1u << 30;
  while (input.size() > kPiece) {
    stream.add(input.substr(0, kPiece), out);
    input.remove_prefix(kPiece);
  }
  stream.add(input, out, true);
  return out;
}

DeflatedPart deflatePart(std::string_view input, bool last) {
  z_stream z{};
  // -15: raw deflate, with neither the gzip header nor its trailer.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start a deflate stream");
  DeflatedPart part;
  part.size = input.size();
  part.crc = crc32(0, nullptr, 0);
  // A first guess at the size, as the bound covers at most 1 GiB of input; the inner loop enlarges
  // the buffer when it runs short.
  part.bytes.resize(deflateBound(&z, static_cast<uLong>(std::min<std::size_t>(input.size(), 1u << 30))) + 16);
  std::size_t written = 0;
  // zlib counts in 32-bit sizes.
  constexpr std::size_t kStep = 1u << 30;
  int status = Z_OK;
  // Runs at least once, so an empty part still gets its flush or, when last, the final block that
  // ends the stream.
  do {
    const std::size_t step = std::min(input.size(), kStep);
    part.crc = crc32(part.crc, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(step));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(step);
    input.remove_prefix(step);
    // A sync flush ends a part that is not the last on a byte boundary.
    const int flush = !input.empty() ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
    do {
      // Keeping at least 64 KiB free also matters to the sync flush: continued with only a few
      // bytes of room, zlib could repeat the flush marker.
      if (part.bytes.size() - written < 64 * 1024) part.bytes.resize(part.bytes.size() * 2 + 64 * 1024);
      z.next_out = reinterpret_cast<Bytef*>(part.bytes.data() + written);
      z.avail_out = static_cast<uInt>(std::min<std::size_t>(part.bytes.size() - written, kStep));
      const uInt room = z.avail_out;
      status = deflate(&z, flush);
      written += room - z.avail_out;
      if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END) {
        deflateEnd(&z);
        throw std::runtime_error("gzip compression failed");
      }
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  } while (!input.empty());
  deflateEnd(&z);
  part.bytes.resize(written);
  return part;
}

std::string GzipJoin::add(DeflatedPart part, bool last) {
  std::string out;
  if (!started_) {
    started_ = true;
    crc_ = crc32(0, nullptr, 0);
    // Magic, deflate, no flags, no time, no extra flags, an unknown system.
    out.assign("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  }
  // Gives the checksum of the joined input without reading it again. It needs the length of the
  // part's input, not of its compressed bytes.
  crc_ = crc32_combine(crc_, part.crc, static_cast<z_off_t>(part.size));
  size_ += part.size;
  if (out.empty()) {
    out = std::move(part.bytes);
  } else {
    out += part.bytes;
  }
  if (last) {
    // Lowest byte first: 0x12345678 goes out as 78 56 34 12. The trailer is the checksum, then the
    // input length modulo 2^32.
    const auto littleEndian = [&out](std::uint32_t value) {
      for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    littleEndian(static_cast<std::uint32_t>(crc_));
    littleEndian(static_cast<std::uint32_t>(size_ & 0xffffffffu));
  }
  return out;
}

}  // namespace vts
