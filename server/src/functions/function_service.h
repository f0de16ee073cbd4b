#pragma once

#include <functional>
#include <optional>
#include <string>

#include "auth/access_token.h"
#include "config/settings.h"
#include "db/pool.h"
#include "functions/function_registry.h"
#include "api/api_request.h"

namespace vts {

// /functions/v1/<name>: runs the named function for the caller in one
// transaction and answers its JSON. Every failure is answered as a status of
// 400 or more with {"error": "..."}.
class FunctionService {
 public:
  // Runs a task on a worker; false when it cannot be taken.
  using Post = std::function<bool(std::function<void()>)>;
  using Caller = std::function<std::optional<AccessClaims>()>;

  // `post` runs the rest of a function that waited (`answerAfter`); without
  // it, or when it refuses, the rest runs on the thread that resumes it.
  FunctionService(db::Pool& pool, const FunctionRegistry& registry, const Settings& settings, Post post = {})
      : pool_(pool), registry_(registry), settings_(settings), post_(std::move(post)) {}

  // `caller` gives the bearer's claims (nullopt when anonymous) or throws
  // ApiError for a bad token. Answers through `respond`, at once or, for a
  // function that waits (`answerAfter`), when its rest has run; never throws.
  void call(const ApiRequest& request, const std::string& name, const Caller& caller, const Respond& respond);
  // The same, waiting for the answer.
  ApiResponse call(const ApiRequest& request, const std::string& name, const Caller& caller);

 private:
  std::optional<ApiResponse> run(const ApiRequest& request, const std::string& name, const Caller& caller,
                                 const Respond& respond);
  // Runs `work` as `userId` in a transaction that commits when it returns;
  // `work` is given the context over it.
  Json inTransaction(const std::string& userId, Json body, const ApiRequest* request,
                     const std::function<Json(FunctionContext&)>& work,
                     std::function<void(FunctionContext::Resume)>* wait = nullptr);

  db::Pool& pool_;
  const FunctionRegistry& registry_;
  const Settings& settings_;
  Post post_;
};

}  // namespace vts
