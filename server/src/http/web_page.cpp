/*
 * Answers a fixed set of paths from the compiled-in files, putting the key into the HTML page on
 * each request.
 */
#include "http/web_page.h"

namespace vts {

namespace {

constexpr std::string_view kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob:; connect-src 'self'; "
    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// Works in one pass, so the ampersands it writes are not escaped again: a<b becomes a&lt;b.
std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

bool isWebPath(std::string_view path) { return path == "/" || path == "/capture.js" || path == "/capture.css"; }

std::optional<ApiResponse> webAnswer(std::string_view path, const std::string& publishableKey) {
  if (!isWebPath(path)) return std::nullopt;
  // The map's names have no leading slash: "/capture.js" is looked up as "capture.js", while "/"
  // stands for the page.
  const std::string name = path == "/" ? "capture.html" : std::string(path.substr(1));
  const auto found = webFiles().find(name);
  if (found == webFiles().end()) return std::nullopt;
  // A copy, since the shared map is const and the key is filled in below.
  std::string body = found->second;
  std::string type = "text/html; charset=utf-8";
  if (name.ends_with(".js")) type = "text/javascript; charset=utf-8";
  if (name.ends_with(".css")) type = "text/css; charset=utf-8";
  if (name == "capture.html") {
    const std::string placeholder = "@PUBLISHABLE_KEY@";
    const auto at = body.find(placeholder);
    if (at != std::string::npos) body.replace(at, placeholder.size(), htmlEscaped(publishableKey));
  }
  // The assignment after this replaces the header list as a whole, so a header added before it
  // would be lost.
  ApiResponse answer = ApiResponse::json(200, std::move(body));
  answer.headers = {{"Content-Type", type},
                    {"Content-Security-Policy", std::string(kPolicy)},
                    {"X-Content-Type-Options", "nosniff"},
                    {"Referrer-Policy", "no-referrer"},
                    {"Cache-Control", "no-store"}};
  return answer;
}

}  // namespace vts
