#include "http/api_router.h"

#include "http/api_error.h"
#include "http/error_answer.h"
#include "util/crypto.h"

namespace vts {

namespace http = boost::beast::http;

namespace {

constexpr std::string_view kRest = "/rest/v1/";
constexpr std::string_view kRpc = "/rest/v1/rpc/";

Json bodyOf(const ApiRequest& request) {
  if (request.body().empty()) return Json::object();
  try {
    return Json::parse(request.body());
  } catch (const Json::exception&) {
    throw badRequest("the body is not valid JSON");
  }
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<AccessClaims> ApiRouter::caller(const ApiRequest& request) {
  const std::string authorization = request.header("Authorization");
  if (authorization.empty()) return std::nullopt;
  if (authorization.size() < 7 || (authorization.compare(0, 7, "Bearer ") != 0 &&
                                   authorization.compare(0, 7, "bearer ") != 0)) {
    throw ApiError(401, "PGRST301", "JWT invalid");
  }
  const TokenCheck check = auth_.check(authorization.substr(7));
  if (!check.claims) throw ApiError(401, "PGRST301", check.error);
  return check.claims;
}

std::optional<ApiResponse> ApiRouter::route(const ApiRequest& request, const Respond& respond) {
  const std::string& path = request.path;
  const auto method = request.method();
  if (path == "/health" && method == http::verb::get) return ApiResponse::json(200, R"({"status":"ok"})");
  if (!constantTimeEqual(request.header("apikey"), publishableKey_)) {
    throw ApiError(401, "invalid_api_key", "Invalid API key");
  }

  if (path == "/auth/v1/token" && method == http::verb::post) {
    const std::string grant = request.queryValue("grant_type");
    if (grant == "password") return ApiResponse::json(200, auth_.signInWithPassword(bodyOf(request)).dump());
    if (grant == "refresh_token") return ApiResponse::json(200, auth_.refresh(bodyOf(request)).dump());
    throw ApiError(400, "unsupported_grant_type", "Unsupported grant type \"" + grant + "\"");
  }
  if (path == "/auth/v1/logout" && method == http::verb::post) {
    auto claims = caller(request);
    if (!claims) throw ApiError(401, "PGRST301", "JWT invalid");
    auth_.signOut(*claims);
    return ApiResponse::empty(204);
  }
  if (path == "/auth/v1/user" && method == http::verb::get) {
    auto claims = caller(request);
    if (!claims) throw ApiError(401, "PGRST301", "JWT invalid");
    return ApiResponse::json(200, auth_.user(*claims).dump());
  }
  if (startsWith(path, kRpc)) {
    auto claims = caller(request);
    rpc_.call(request, path.substr(kRpc.size()), claims ? claims->userId : std::string(), respond);
    return std::nullopt;
  }
  if (startsWith(path, kRest) && path.size() > kRest.size() && path.find('/', kRest.size()) == std::string::npos) {
    auto claims = caller(request);
    tables_.handle(request, path.substr(kRest.size()), claims ? claims->userId : std::string(), respond);
    return std::nullopt;
  }
  throw ApiError(404, "not_found", "No such resource");
}

void ApiRouter::handle(const BeastRequest& raw, const Respond& respond) {
  std::optional<ApiResponse> answer;
  try {
    answer = route(parseTarget(raw), respond);
  } catch (...) {
    answer = errorAnswer(std::current_exception(), raw);
  }
  if (answer) respond(std::move(*answer));
}

std::optional<ApiResponse> ApiRouter::checkUpgrade(const BeastRequest& raw) {
  try {
    const ApiRequest request = parseTarget(raw);
    if (request.path != "/realtime/v1/websocket") throw ApiError(404, "not_found", "No such resource");
    if (!constantTimeEqual(request.queryValue("apikey"), publishableKey_)) {
      throw ApiError(401, "invalid_api_key", "Invalid API key");
    }
    return std::nullopt;
  } catch (...) {
    return errorAnswer(std::current_exception(), raw);
  }
}

}  // namespace vts
