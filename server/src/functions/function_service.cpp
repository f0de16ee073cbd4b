#include "functions/function_service.h"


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
      if (key != "error") body[key] = value;
    }
  }
  return ApiResponse::json(status, dumpSafe(body));
}

}  // namespace

ApiResponse FunctionService::call(const ApiRequest& request, const std::string& name,
                                  const std::function<std::optional<AccessClaims>()>& caller) {
  try {
    return run(request, name, caller);
  } catch (const FunctionError& error) {
    return failure(error.status, error.what(), error.details);
  } catch (const ApiError& error) {
    return failure(error.status, error.message);
  } catch (const db::DbError& error) {
    const ApiError answer = apiErrorOf(error);
    if (answer.status >= 500) log::error("function " + validUtf8(name, 64) + ": " + error.what());
    return failure(answer.status, answer.status >= 500 ? "Internal server error" : answer.message);
  } catch (const std::exception& error) {
    log::error("function " + validUtf8(name, 64) + ": " + error.what());
    return failure(500, "Internal server error");
  }
}

ApiResponse FunctionService::run(const ApiRequest& request, const std::string& name,
                                 const std::function<std::optional<AccessClaims>()>& caller) {
  const FunctionEntry* function = registry_.find(name);
  if (function == nullptr) throw FunctionError(404, "Function not found: " + validUtf8(name, 64));
  if (request.method() != boost::beast::http::verb::post) throw FunctionError(405, "Use POST");
  const auto claims = caller();
  Json body = Json::object();
  if (function->parse == BodyParse::first) body = parsedBody(request.body());

  const std::string userId = claims ? claims->userId : std::string();
  std::optional<db::Pool::Lease> connection;
  std::optional<db::Transaction> transaction;
  const auto begin = [&] {
    connection.emplace(pool_.acquire());
    transaction.emplace(**connection);
    (*connection)->exec("select set_config('role', $1, true), set_config('request.user_id', $2, true)",
                        {std::string(db::callerRole(userId)), userId});
  };
  begin();
  FunctionContext context(**connection, userId, std::move(body), settings_);
  context.setRawBody(request.body());
  context.setClientAddress(request.clientAddress);
  context.setPause([&](const std::function<void()>& work) -> db::Connection& {
    transaction->commit();
    transaction.reset();
    connection.reset();
    work();
    begin();
    return **connection;
  });
  Json answer = function->handler(context);
  transaction->commit();
  return ApiResponse::json(200, answer.dump());
}

}  // namespace vts
