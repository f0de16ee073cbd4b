/*
 * Takes a photo sent for a capture token by someone who is not signed in, and stores it in the
 * token's row. The checks run from cheap to costly: the rate limit, a peek at the token in the raw
 * body, then parsing, decoding and reading the frame size. Parsing and decoding happen outside the
 * transaction. The row is locked and checked once more at the end, because it may have changed in
 * the meantime.
 */
#include "functions/capture_functions.h"

#include "auth/rate_limit.h"
#include "util/crypto.h"
#include "util/json_peek.h"

namespace vts {

namespace {

constexpr std::size_t kPhotoBytes = 4 * 1024 * 1024;
// The 422 message in upload repeats this number as text, as the 413 messages do with the 4 MiB
// above; change them together.
constexpr int kLargestSide = 4000;
constexpr int kTokenMinutes = 15;
constexpr std::size_t kTokenLength = 64;  // tokens have 14; anything longer is not one

int byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Tells whether the token has a row, whatever its age or state; expiry and earlier use are judged
// in upload under the row's lock.
bool onFile(FunctionContext& context, const std::string& token) {
  if (token.empty() || token.size() > kTokenLength) return false;
  return context.asServer([&](db::Connection& connection) {
    return connection.exec("select 1 from public.captures where token = $1", {token}).rows() > 0;
  });
}

Json upload(FunctionContext& context) {
  const bool allowed = context.asServer([&](db::Connection& connection) {
    return takeHit(connection, "capture-upload:address:" + context.clientAddress(),
                   context.settings().captureUploadsPerMinute, 60);
  });
  // The hit stays counted whatever this request turns out to be, so guessing
  // tokens from one address is slowed down as much as sending photos.
  context.outsideTransaction([] {});
  if (!allowed) throw FunctionError(429, "Too many photos from this address; try again in a minute");

  // A code that is not on file turns the photo away before its body is
  // parsed or decoded, so that made-up codes cost the server little.
  if (const auto token = peekTextMember(context.rawBody(), "token"); token && !onFile(context, *token)) {
    throw FunctionError(404, "This code is unknown");
  }
  // The body is parsed and the photo checked with no database connection held.
  std::string token;
  context.outsideTransaction([&] {
    // The function is registered with BodyParse::byHandler, so the body has to be read here before
    // its fields are asked for.
    context.readBody();
    token = context.textField("token");
    if (token.empty() || token.size() > kTokenLength) throw FunctionError(404, "This code is unknown");
    if (context.textField("media_type") != "image/jpeg") {
      throw FunctionError(415, "Only JPEG photos are taken (media_type image/jpeg)");
    }
    const std::string& encoded = context.textField("image_base64");
    // Refuses by encoded length before decoding: 4194304 bytes make 1398102 groups of 4, or
    // 5592408 characters. That many characters can still decode to 4194306 bytes, so the decoded
    // size is checked again below.
    if (encoded.size() > (kPhotoBytes + 2) / 3 * 4) throw FunctionError(413, "The photo is larger than 4 MiB");
    const std::optional<std::string> photo = base64Decode(encoded);
    if (!photo) throw FunctionError(400, "image_base64 is not base64");
    if (photo->size() > kPhotoBytes) throw FunctionError(413, "The photo is larger than 4 MiB");
    const std::optional<PixelSize> size = jpegFrameSize(*photo);
    if (!size) throw FunctionError(415, "The photo is not a JPEG");
    if (size->width <= 0 || size->height <= 0 || size->width > kLargestSide || size->height > kLargestSide) {
      throw FunctionError(422, "The photo is larger than 4000 pixels on a side");
    }
  });
  const std::string& encoded = context.textField("image_base64");

  context.asServer([&](db::Connection& connection) {
    // The lock makes two uploads for one token take turns: the second then finds the image set and
    // gets the 410.
    auto row = connection.exec(
        "select created_at < now() - make_interval(mins => $2::integer), image_base64 is not null"
        " from public.captures where token = $1 for update",
        {token, std::to_string(kTokenMinutes)});
    if (row.rows() == 0) throw FunctionError(404, "This code is unknown");
    if (row.flag(0, 0) || row.flag(0, 1)) throw FunctionError(410, "This code has expired");
    connection.exec("update public.captures set image_base64 = $2 where token = $1", {token, encoded});
  });
  return Json::object();
}

}  // namespace

// Walks the header segment by segment until a frame header turns up, without decoding any image
// data.
std::optional<PixelSize> jpegFrameSize(std::string_view bytes) {
  if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (byteAt(bytes, at) != 0xFF) return std::nullopt;
    const int marker = byteAt(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
    const std::size_t length = static_cast<std::size_t>(byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3));
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the frame markers' range but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      // Height comes before width in the segment, each as two bytes, high byte first: 0F A0 is 15
      // * 256 + 160 = 4000.
      return PixelSize{byteAt(bytes, at + 7) << 8 | byteAt(bytes, at + 8),
                       byteAt(bytes, at + 5) << 8 | byteAt(bytes, at + 6)};
    }
    // The length counts its own two bytes but not the two of the marker, hence the extra 2.
    at += 2 + length;
  }
  return std::nullopt;
}

void registerCaptureFunctions(FunctionRegistry& registry) { registry.add("capture-upload", upload, BodyParse::byHandler); }

}  // namespace vts
