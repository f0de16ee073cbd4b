/*
 * Compares the first bytes of a content with the signature of its declared type.
 */
#include "storage/content_signature.h"

namespace vts {

namespace {

bool startsWith(std::string_view content, std::string_view prefix) {
  // substr() stops at the end, so content shorter than the prefix simply compares unequal.
  return content.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool contentMatchesType(std::string_view type, std::string_view content) {
  using namespace std::string_view_literals;
  if (type == "application/pdf") return startsWith(content, "%PDF-"sv);
  if (type == "image/png") return startsWith(content, "\x89PNG\r\n\x1a\n"sv);
  if (type == "image/jpeg") return startsWith(content, "\xff\xd8\xff"sv);
  if (type == "image/webp") {
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped.
    return content.size() >= 12 && startsWith(content, "RIFF"sv) && content.substr(8, 4) == "WEBP"sv;
  }
  return true;
}

}  // namespace vts
