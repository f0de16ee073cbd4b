/*
 * Runs a named function and turns its result or failure into an answer. The public call wraps run,
 * which finds the function, checks method and token, and gives the handler to inTransaction; that
 * sets the caller's role, runs the handler and commits. If the handler asked to wait, run returns
 * no answer, and the rest later passes through inTransaction again and answers through respond.
 */
#include "functions/function_service.h"

#include <future>

#include "db/caller.h"
#include "db/transaction.h"
#include "api/api_error.h"
#include "api/db_errors.h"
#include "util/json_input.h"
#include "util/log.h"

namespace vts {

namespace {

ApiResponse failure(int status, const std::string& message, const Json& details = Json::object()) {
  Json body{{"error", message}};
  if (details.is_object()) {
    for (const auto& [key, value] : details.items()) {
      // The message keeps its place even if details hold an "error" too; a spent quota gives
      // {"error":"quota","used":5,"limit":5}.
      if (key != "error") body[key] = value;
    }
  }
  return ApiResponse::json(status, dumpSafe(body));
}

// The answer of `work`, or its failure as an answer.
template <class Work>
std::optional<ApiResponse> answerOf(const std::string& name, Work&& work) {
  try {
    return work();
  } catch (const FunctionError& error) {
    return failure(error.status, error.what(), error.details);
  } catch (const ApiError& error) {
    return failure(error.status, error.message);
  } catch (const db::DbError& error) {
    const ApiError answer = apiErrorOf(error);
    // From 500 up the database's own text goes to the log only, and the caller gets a fixed
    // message.
    if (answer.status >= 500) log::error("function " + validUtf8(name, 64) + ": " + error.what());
    return failure(answer.status, answer.status >= 500 ? "Internal server error" : answer.message);
  } catch (const std::exception& error) {
    log::error("function " + validUtf8(name, 64) + ": " + error.what());
    return failure(500, "Internal server error");
  } catch (...) {
    log::error("function " + validUtf8(name, 64) + ": an unknown failure");
    return failure(500, "Internal server error");
  }
}

}  // namespace

void FunctionService::call(const ApiRequest& request, const std::string& name, const Caller& caller,
                           const Respond& respond) {
  std::optional<ApiResponse> answer = answerOf(name, [&] { return run(request, name, caller, respond); });
  if (answer) respond(std::move(*answer));
}

ApiResponse FunctionService::call(const ApiRequest& request, const std::string& name, const Caller& caller) {
  // The promise is captured by reference, which holds because get() keeps this frame alive until
  // the answer is set. The thread is blocked until then, also for a function that waits.
  std::promise<ApiResponse> answered;
  std::future<ApiResponse> answer = answered.get_future();
  call(request, name, caller, [&answered](ApiResponse response) { answered.set_value(std::move(response)); });
  return answer.get();
}

Json FunctionService::inTransaction(const std::string& userId, Json body, const ApiRequest* request,
                                    const std::function<Json(FunctionContext&)>& work,
                                    std::function<void(FunctionContext::Resume)>* wait) {
  // Declared in this order so that a throw destroys the transaction, rolling it back, before the
  // connection under it returns to the pool.
  std::optional<db::Pool::Lease> connection;
  std::optional<db::Transaction> transaction;
  // Role and user id are set for one transaction only (the "true"), so a transaction begun after a
  // pause has to set them again.
  const auto begin = [&] {
    connection.emplace(pool_.acquire());
    transaction.emplace(**connection);
    (*connection)->exec("select set_config('role', $1, true), set_config('request.user_id', $2, true)",
                        {std::string(db::callerRole(userId)), userId});
  };
  begin();
  FunctionContext context(**connection, userId, std::move(body), settings_);
  if (request != nullptr) {
    context.setRawBody(request->body());
    context.setClientAddress(request->clientAddress);
  }
  // What the handler did before the pause is permanent from this commit on: a later failure rolls
  // back only what follows. If the outside work throws, no transaction is open.
  context.setPause([&](const std::function<void()>& outside) -> db::Connection& {
    transaction->commit();
    transaction.reset();
    connection.reset();
    outside();
    begin();
    return **connection;
  });
  Json answer = work(context);
  transaction->commit();
  // Taken after the commit, so a commit that fails throws before any waiting starts.
  if (wait != nullptr) *wait = context.takeWait();
  return answer;
}

std::optional<ApiResponse> FunctionService::run(const ApiRequest& request, const std::string& name,
                                                const Caller& caller, const Respond& respond) {
  const FunctionEntry* function = registry_.find(name);
  if (function == nullptr) throw FunctionError(404, "Function not found: " + validUtf8(name, 64));
  if (request.method() != boost::beast::http::verb::post) throw FunctionError(405, "Use POST");
  // The token is looked at only after name and method, so an unknown function is a 404 even with a
  // bad token.
  const auto claims = caller();
  Json body = Json::object();
  if (function->parse == BodyParse::first) body = parsedBody(request.body());

  const std::string userId = claims ? claims->userId : std::string();
  std::function<void(FunctionContext::Resume)> wait;
  Json answer = inTransaction(userId, std::move(body), &request, function->handler, &wait);
  if (!wait) return ApiResponse::json(200, answer.dump());

  // The transaction is committed and the connection back in the pool: the
  // wait holds neither, nor this worker.
  wait([this, name, userId, respond, id = log::currentRequestId()](FunctionContext::Rest rest) {
    // The rest runs without the request: its context has an empty body, raw body and client
    // address, so the handler must capture what the rest needs. An answerAfter called in the rest
    // has no effect.
    auto finish = [this, name, userId, respond, id, rest = std::move(rest)] {
      log::RequestScope scope(id);
      respond(*answerOf(name, [&] {
        return ApiResponse::json(200, inTransaction(userId, Json::object(), nullptr, rest).dump());
      }));
    };
    // Passed as a copy, so that a refused task is still whole and can run here.
    if (!post_ || !post_(finish)) finish();
  });
  return std::nullopt;
}

}  // namespace vts
