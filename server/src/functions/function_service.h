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
  FunctionService(db::Pool& pool, const FunctionRegistry& registry, const Settings& settings)
      : pool_(pool), registry_(registry), settings_(settings) {}

  // `caller` gives the bearer's claims (nullopt when anonymous) or throws
  // ApiError for a bad token.
  ApiResponse call(const ApiRequest& request, const std::string& name,
                   const std::function<std::optional<AccessClaims>()>& caller);

 private:
  ApiResponse run(const ApiRequest& request, const std::string& name,
                  const std::function<std::optional<AccessClaims>()>& caller);

  db::Pool& pool_;
  const FunctionRegistry& registry_;
  const Settings& settings_;
};

}  // namespace vts
