/*
 * Takes an HTTP request from its first checks to its answer. handle finds the client's address,
 * takes a place among the requests running at once and calls route, which answers health and web
 * pages directly, passes table and rpc calls to their services and sends auth, function and
 * storage paths to a worker, where blockingRoute does them. Either step returns an answer, or
 * nullopt when respond is called by someone else; exactly one of the two must happen. Failures
 * thrown on the way become error answers.
 */
#include "http/api_router.h"
#include "http/web_page.h"

#include <chrono>

#include "api/api_error.h"
#include "api/error_answer.h"
#include "auth/access_token.h"
#include "db/caller.h"
#include "util/client_key.h"
#include "util/crypto.h"
#include "util/json_input.h"
#include "util/log.h"

namespace vts {

namespace http = boost::beast::http;

namespace {

constexpr std::string_view kAuth = "/auth/v1/";
constexpr std::string_view kRest = "/rest/v1/";
constexpr std::string_view kRpc = "/rest/v1/rpc/";
constexpr std::string_view kFunctions = "/functions/v1/";
constexpr std::string_view kStorage = "/storage/v1/";
// Lies under kStorage, so blockingRoute has to match it before the key check and the general
// storage branch.
constexpr std::string_view kSignedDownload = "/storage/v1/object/sign/";

Json bodyOf(const ApiRequest& request) {
  // An empty body counts as {}, so a call that sends none does not fail at parsing.
  if (request.body().empty()) return Json::object();
  try {
    return parseClientJson(request.body());
  } catch (const JsonInputError& error) {
    throw badRequest(error.what());
  }
}

// substr stops at the end of the text, so a text shorter than the prefix just compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Which share of the workers a blocking request takes.
Work kindOf(const ApiRequest& request) {
  const std::string& path = request.path;
  if (startsWith(path, kStorage)) return Work::files;
  if (startsWith(path, kFunctions)) return Work::functions;
  // A missing or unknown grant type falls through to Work::other; blockingRoute refuses it later,
  // on the worker.
  if (path == "/auth/v1/token") {
    const std::string grant = request.queryValue("grant_type");
    if (grant == "password") return Work::signIn;
    if (grant == "refresh_token") return Work::refresh;
  }
  // The method matters here: a GET of /auth/v1/verify is a link opened from a mail and counts as
  // Work::other.
  if (request.method() == http::verb::post &&
      (path == "/auth/v1/signup" || path == "/auth/v1/verify" || path == "/auth/v1/resend" ||
       path == "/auth/v1/recover")) {
    return Work::accounts;
  }
  return Work::other;
}

}  // namespace

std::optional<AccessClaims> ApiRouter::caller(const ApiRequest& request) {
  const std::string authorization = request.header("Authorization");
  // No header means an anonymous caller, while a header that does not hold up throws, so a caller
  // with an expired token learns of it instead of going on as anonymous.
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
  if (path == "/health" && request.method() == http::verb::get) return ApiResponse::json(200, R"({"status":"ok"})");
  // Pages are looked up before any key check: a browser opening one sends no key.
  if (request.method() == http::verb::get) {
    if (auto page = webAnswer(path, publishableKey_)) return page;
  }
  // Has to come before the /auth/v1/ prefix below: blockingRoute knows this path only for PUT, so
  // a GET sent there would end as a 404.
  if (path == "/auth/v1/user" && request.method() == http::verb::get) {
    checkKey(request);
    auto claims = caller(request);
    if (!claims) throw ApiError(401, "PGRST301", "JWT invalid");
    answerUser(request, claims->userId, respond);
    return std::nullopt;
  }
  // The key is not checked here but in blockingRoute, because mail links and signed downloads
  // under these prefixes carry none.
  if (startsWith(path, kAuth) || startsWith(path, kFunctions) || startsWith(path, kStorage)) {
    offload(request, respond);
    return std::nullopt;
  }
  checkKey(request);
  if (startsWith(path, kRpc)) {
    auto claims = caller(request);
    rpc_.call(request, path.substr(kRpc.size()), claims ? claims->userId : std::string(), respond);
    return std::nullopt;
  }
  // Exactly one name may follow the prefix: "/rest/v1/invoices" goes to the tables, while
  // "/rest/v1/" and "/rest/v1/a/b" end as a 404.
  if (startsWith(path, kRest) && path.size() > kRest.size() && path.find('/', kRest.size()) == std::string::npos) {
    auto claims = caller(request);
    tables_.handle(request, path.substr(kRest.size()), claims ? claims->userId : std::string(), respond);
    return std::nullopt;
  }
  throw ApiError(404, "not_found", "No such resource");
}

void ApiRouter::checkKey(const ApiRequest& request) const {
  // Compared in constant time, so that the time taken does not tell how much of a wrong key
  // matched.
  if (!constantTimeEqual(request.header("apikey"), publishableKey_)) {
    throw ApiError(401, "invalid_api_key", "Invalid API key");
  }
}

// The request stays alive until `respond` is called (the connection keeps it),
// so the worker may read it; the answer goes back to the connection's thread.
void ApiRouter::offload(const ApiRequest& request, const Respond& respond) {
  // The request id belongs to the thread that handles the request, so it is carried along and set
  // again on the worker for its log lines.
  const bool queued = workers_.post(kindOf(request), [this, request, respond, id = log::currentRequestId()] {
    log::RequestScope scope(id);
    std::optional<ApiResponse> answer;
    // handle's catch does not reach the worker, so a failure has to become an answer here or the
    // client would get none.
    try {
      answer = blockingRoute(request, respond);
    } catch (...) {
      answer = errorAnswer(std::current_exception(), request.raw);
    }
    if (answer) respond(std::move(*answer));
  });
  // A refused task never runs, so the busy answer is given at once.
  if (!queued) respond(errorAnswer(serverBusy()));
}

// The user record is one small read, asked for as often as a table: it is
// answered like one, on this thread's pipelined connection, as the caller,
// never waiting for a worker or a pooled connection behind other work.
void ApiRouter::answerUser(const ApiRequest& request, const std::string& userId, const Respond& respond) {
  db::runAsCaller(userId, db::Statement{AuthService::ownUserRecordSql(), {}},
                  [respond, userId, raw = &request.raw](std::exception_ptr failure, db::Result result) {
                    if (failure) return respond(errorAnswer(failure, *raw));
                    // This may run after route has returned, out of reach of handle's catch, so a
                    // record that cannot be built is answered here.
                    try {
                      respond(ApiResponse::json(200, AuthService::userRecordOf(result, userId).dump()));
                    } catch (...) {
                      respond(errorAnswer(std::current_exception(), *raw));
                    }
                  });
}

std::optional<ApiResponse> ApiRouter::blockingRoute(const ApiRequest& request, const Respond& respond) {
  const std::string& path = request.path;
  const auto method = request.method();
  if (path == "/auth/v1/verify" && method == http::verb::get) {
    // A link opened from a mail: it carries no key, and answers with a redirect.
    const LinkOutcome outcome = auth_.openLink(request.queryValue("type"), request.queryValue("token"),
                                               request.queryValue("redirect_to"), request.clientAddress);
    // 303 makes the browser fetch the target with a GET, and no-store keeps the outcome of this
    // one link out of caches.
    return ApiResponse{303, {}, {{"Location", outcome.location}, {"Cache-Control", "no-store"}}};
  }
  if (startsWith(path, kSignedDownload) && method == http::verb::get) {
    // A signed link stands on its own: no key, no session.
    return storage_.download(request, std::string_view(path).substr(kSignedDownload.size()));
  }
  // Everything below needs the key. A route placed above this line is open without it.
  checkKey(request);

  if (path == "/auth/v1/token" && method == http::verb::post) {
    const std::string grant = request.queryValue("grant_type");
    if (grant == "password") {
      return ApiResponse::json(200, auth_.signInWithPassword(bodyOf(request), request.clientAddress).dump());
    }
    if (grant == "refresh_token") return ApiResponse::json(200, auth_.refresh(bodyOf(request)).dump());
    throw ApiError(400, "unsupported_grant_type", "Unsupported grant type \"" + validUtf8(grant, 64) + "\"");
  }
  if (path == "/auth/v1/signup" && method == http::verb::post) {
    return ApiResponse::json(200, auth_.signUp(bodyOf(request), request.clientAddress).dump());
  }
  if (path == "/auth/v1/verify" && method == http::verb::post) {
    return ApiResponse::json(200, auth_.verify(bodyOf(request), request.clientAddress).dump());
  }
  if (path == "/auth/v1/resend" && method == http::verb::post) {
    // The answer is {} whenever the service does not throw, so it says nothing about the address;
    // recover does the same.
    auth_.resend(bodyOf(request), request.clientAddress);
    return ApiResponse::json(200, "{}");
  }
  if (path == "/auth/v1/recover" && method == http::verb::post) {
    auth_.recover(bodyOf(request), request.clientAddress);
    return ApiResponse::json(200, "{}");
  }
  if (path == "/auth/v1/user" && method == http::verb::put) {
    auto claims = caller(request);
    // caller() lets a missing header pass as anonymous, but this needs a user, so it gets the same
    // 401 as a bad token.
    if (!claims) throw ApiError(401, "PGRST301", "JWT invalid");
    return ApiResponse::json(200, auth_.updateUser(*claims, bodyOf(request)).dump());
  }
  if (path == "/auth/v1/logout" && method == http::verb::post) {
    auto claims = caller(request);
    if (!claims) throw ApiError(401, "PGRST301", "JWT invalid");
    auth_.signOut(*claims);
    return ApiResponse::empty(204);
  }
  // The token check is handed over as a function, to run after the name and method checks, and a
  // bad token is then answered in the functions' own {"error": ...} form.
  if (startsWith(path, kFunctions)) {
    // A function that waits on something outside answers later, its worker free meanwhile.
    functions_.call(request, path.substr(kFunctions.size()), [&] { return caller(request); }, respond);
    // The service answers through respond in every case, failures included; an answer returned
    // here as well would be a second one.
    return std::nullopt;
  }
  if (startsWith(path, kStorage)) {
    auto claims = caller(request);
    return storage_.handle(request, std::string_view(path).substr(kStorage.size()), claims ? claims->userId : "");
  }
  throw ApiError(404, "not_found", "No such resource");
}

std::string ApiRouter::clientAddress(const BeastRequest& raw, const std::string& peer) const {
  if (clientAddressHeader_.empty()) return peer;
  auto it = raw.find(clientAddressHeader_);
  if (it == raw.end()) return peer;
  std::string_view value(it->value().data(), it->value().size());
  // In a list such as "a, b" the last entry, "b", is taken: a proxy appends the address it saw,
  // while earlier entries may have been sent by the client itself.
  if (const auto comma = value.rfind(','); comma != std::string_view::npos) value = value.substr(comma + 1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  // A header that is blank after trimming counts as absent.
  return value.empty() ? peer : std::string(value);
}

void ApiRouter::handle(const BeastRequest& raw, const std::string& peer, const Respond& respond) {
  log::RequestScope scope(log::newRequestId());
  Respond answered = respond;
  if (log::enabled(log::Level::debug)) {
    // Method and target are copied now, since the line is written only when the answer comes,
    // perhaps on another thread; for the same reason the request id is set again inside.
    answered = [respond, id = log::currentRequestId(),
                line = std::string(raw.method_string()) + " " + log::loggedTarget({raw.target().data(), raw.target().size()}),
                start = std::chrono::steady_clock::now()](ApiResponse answer) {
      log::RequestScope within(id);
      const auto micros =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
      log::debug(line + " " + std::to_string(answer.status) + " " + std::to_string(micros) + " us");
      respond(std::move(answer));
    };
  }
  std::optional<ApiResponse> answer;
  try {
    const std::string client = clientKey(clientAddress(raw, peer));
    // No places means a bound is reached: the request is refused before it is parsed or routed.
    auto places = enterBounds(raw, client);
    if (!places) return answered(errorAnswer(ApiError(429, "too_many_requests",
                                                      "Too many requests at once; wait for the answers")));
    // The places are given back with the answer.
    answered = [answered, places = std::make_shared<std::shared_ptr<void>>(std::move(places))](ApiResponse reply) {
      // Given back before the answer leaves, so a client that sends its next request on receiving
      // it finds the place free. Copies of this function share one holder, so the reset counts for
      // all of them, even those that live on.
      places->reset();
      answered(std::move(reply));
    };
    answer = route(parseTarget(raw, client), answered);
  } catch (...) {
    // If the failure came after the places were taken, answered is already the wrapped form and
    // gives them back with this answer.
    answer = errorAnswer(std::current_exception(), raw);
  }
  if (answer) answered(std::move(*answer));
}

std::shared_ptr<void> ApiRouter::enterBounds(const BeastRequest& raw, const std::string& client) {
  auto address = byAddress_->enter(client);
  // Without a token secret no user can be told from the header, so only the address is bounded.
  if (!address || tokenSecret_.empty()) return address;
  const auto authorization = raw.find(http::field::authorization);
  if (authorization == raw.end() || authorization->value().size() <= 7 ||
      !boost::beast::iequals(authorization->value().substr(0, 7), "bearer ")) {
    return address;
  }
  // Only a token that verifies counts against a user. With a bad one the request is bounded by
  // address alone, and caller() refuses it later on routes that ask who calls.
  const TokenCheck check =
      verifyAccessToken(tokenSecret_, std::string(authorization->value().substr(7)), unixNow());
  if (!check.claims) return address;
  auto user = byUser_->enter(check.claims->userId);
  // Returning here drops the address place too, so a refused request holds nothing.
  if (!user) return nullptr;
  // One pointer stands for both places: the deleter does nothing itself but holds them, and they
  // go when the last copy goes. It carries the address place's pointer because handle takes null
  // for a refusal.
  return std::shared_ptr<void>(address.get(), [address, user](void*) {});
}

// Decides on a websocket upgrade before it happens: nullopt lets it go on, an answer refuses it.
std::optional<ApiResponse> ApiRouter::checkUpgrade(const BeastRequest& raw) {
  try {
    const ApiRequest request = parseTarget(raw);
    if (request.path != "/realtime/v1/websocket") throw ApiError(404, "not_found", "No such resource");
    // The key comes from the query because a browser cannot set headers of its own on a websocket
    // request.
    if (!constantTimeEqual(request.queryValue("apikey"), publishableKey_)) {
      throw ApiError(401, "invalid_api_key", "Invalid API key");
    }
    return std::nullopt;
  } catch (...) {
    return errorAnswer(std::current_exception(), raw);
  }
}

}  // namespace vts
