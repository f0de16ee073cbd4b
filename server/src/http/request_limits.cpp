#include "http/request_limits.h"
#include "http/web_page.h"

#include <boost/beast/websocket/rfc6455.hpp>
#include <charconv>
#include <string>

#include "api/api_error.h"
#include "api/error_answer.h"
#include "auth/access_token.h"
#include "auth/session_cache.h"
#include "util/crypto.h"
#include "util/url.h"

namespace vts {

namespace http = boost::beast::http;

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;

constexpr std::uint64_t kAuthBody = 64 * kKiB;
constexpr std::uint64_t kFunctionBody = 1 * kMiB;
// A file of 4 MiB as base64 with the request's other fields.
constexpr std::uint64_t kReadInvoiceBody = 6 * kMiB;
// The function's own cap on the invoice PDF as base64 (10 MB of file), with the
// mail's other fields.
constexpr std::uint64_t kSendInvoiceBody = 16 * kMiB;
constexpr std::uint64_t kProcedureBody = 1 * kMiB;
// A whole conversation with the assistant, its tool results included.
constexpr std::uint64_t kAssistantBody = 2 * kMiB;
// A problem report: four short texts, the longest of 5,000 characters.
constexpr std::uint64_t kContactBody = 64 * kKiB;
// A phone photo of 4 MiB as base64 with the token; sent without a session.
constexpr std::uint64_t kCaptureUploadBody = 6 * kMiB;
// The largest bucket's object size ("applications"); a bucket's own limit is
// checked again on upload.
constexpr std::uint64_t kUploadBody = 20 * kMiB;
constexpr std::uint64_t kTableWriteBody = 16 * kMiB;
constexpr std::uint64_t kOtherBody = kAnonymousBody;

constexpr std::string_view kAuth = "/auth/v1/";
constexpr std::string_view kFunctions = "/functions/v1/";
constexpr std::string_view kReadInvoice = "/functions/v1/read-invoice";
constexpr std::string_view kSendInvoice = "/functions/v1/send-invoice";
constexpr std::string_view kCaptureUpload = "/functions/v1/capture-upload";
constexpr std::string_view kContact = "/functions/v1/contact";
constexpr std::string_view kAssistant = "/functions/v1/assistant";
constexpr std::string_view kRpc = "/rest/v1/rpc/";
constexpr std::string_view kRest = "/rest/v1/";
constexpr std::string_view kObject = "/storage/v1/object/";
constexpr std::string_view kSign = "/storage/v1/object/sign/";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The routes opened from links, which carry no key: the router answers them
// before it checks one.
bool keyless(std::string_view path, http::verb method) {
  if (method != http::verb::get) return false;
  return path == "/health" || path == "/auth/v1/verify" || startsWith(path, kSign) || isWebPath(path);
}

std::uint64_t bodyLimit(std::string_view path, http::verb method) {
  const bool write = method == http::verb::post || method == http::verb::put || method == http::verb::patch;
  if (startsWith(path, kAuth)) return kAuthBody;
  if (path == kReadInvoice) return kReadInvoiceBody;
  if (path == kSendInvoice) return kSendInvoiceBody;
  if (path == kContact) return kContactBody;
  if (path == kAssistant) return kAssistantBody;
  if (startsWith(path, kFunctions)) return kFunctionBody;
  if (startsWith(path, kRpc)) return kProcedureBody;
  if (write && startsWith(path, kObject) && !startsWith(path, kSign)) return kUploadBody;
  const bool table =
      startsWith(path, kRest) && path.size() > kRest.size() && path.find('/', kRest.size()) == std::string_view::npos;
  if (write && table) return kTableWriteBody;
  return kOtherBody;
}

std::string_view fieldOf(const BeastRequest& header, http::field name) {
  const auto found = header.find(name);
  return found == header.end() ? std::string_view() : std::string_view(found->value().data(), found->value().size());
}

// The announced length; nullopt for none or one the parser refuses.
std::optional<std::uint64_t> announcedLength(const BeastRequest& header) {
  const std::string_view text = fieldOf(header, http::field::content_length);
  std::uint64_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return length;
}

}  // namespace

SessionProbe sessionProbe(std::string tokenSecret) {
  return [secret = std::move(tokenSecret)](std::string_view token) {
    const TokenCheck check = verifyAccessToken(secret, std::string(token), unixNow());
    if (!check.claims) return std::optional<std::string>();
    const auto alive = SessionCache::shared().alive(check.claims->sessionId);
    if (alive && !*alive) return std::optional<std::string>();
    return std::optional<std::string>(check.claims->userId);
  };
}

Admission admit(const BeastRequest& header, std::string_view publishableKey, const SessionProbe& session,
                InFlight* documentReads) {
  if (boost::beast::websocket::is_upgrade(header)) return {};
  const std::string_view target(header.target().data(), header.target().size());
  const std::string_view rawPath = target.substr(0, target.find('?'));
  // The path as the router sees it; a broken escape keeps the raw one (the
  // router refuses it).
  const std::string path = percentDecode(rawPath).value_or(std::string(rawPath));
  const http::verb method = header.method();
  if (keyless(path, method)) return {};

  const auto key = header.find("apikey");
  const std::string_view sent =
      key == header.end() ? std::string_view() : std::string_view(key->value().data(), key->value().size());
  if (!constantTimeEqual(sent, publishableKey)) {
    return {errorAnswer(ApiError(401, "invalid_api_key", "Invalid API key")), 0};
  }
  // A phone sends its photo with the key alone: nobody signs in there.
  if (path == kCaptureUpload) return {std::nullopt, kCaptureUploadBody};
  const std::uint64_t limit = bodyLimit(path, method);
  if (!session || limit <= kAnonymousBody) return {std::nullopt, limit};
  const std::string_view authorization = fieldOf(header, http::field::authorization);
  const bool bearer = authorization.size() > 7 && (authorization.substr(0, 7) == "Bearer " ||
                                                   authorization.substr(0, 7) == "bearer ");
  const auto user = bearer ? session(authorization.substr(7)) : std::nullopt;
  if (user && documentReads && path == kReadInvoice) {
    if (auto place = documentReads->enter(*user)) return {std::nullopt, limit, std::move(place)};
    // In the shape of the function's own answers.
    return {ApiResponse::json(503, R"({"error":"Your documents are being read; send the next one when one is done"})"),
            limit, nullptr, [reads = documentReads->shared_from_this(), id = *user] { return reads->enter(id); }};
  }
  if (user) return {std::nullopt, limit};
  const auto length = announcedLength(header);
  // Lengths over the route's limit are refused 413 from the same header.
  if (length && (*length <= kAnonymousBody || *length > limit)) return {std::nullopt, limit};
  if (length) {
    return {errorAnswer(ApiError(401, "PGRST301", "Sign in to send a body larger than " +
                                                      std::to_string(kAnonymousBody) + " bytes")),
            0};
  }
  return {std::nullopt, kAnonymousBody};
}

ApiResponse bodyTooLarge(std::uint64_t limit) {
  return errorAnswer(ApiError(413, "payload_too_large", "The body is larger than " + std::to_string(limit) + " bytes"));
}

ApiResponse headerTooLarge() {
  return errorAnswer(ApiError(431, "request_header_fields_too_large",
                           "The request header is larger than " + std::to_string(kHeaderLimit) + " bytes"));
}

ApiResponse malformedRequest(std::string_view why) {
  return errorAnswer(ApiError(400, "bad_request", "Malformed request: " + std::string(why)));
}

ApiResponse bodiesBusy() { return errorAnswer(serverBusy()); }

}  // namespace vts
