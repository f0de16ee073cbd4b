#pragma once

#include <optional>
#include <string>

#include "auth/auth_service.h"
#include "http/api_request.h"
#include "rest/table_service.h"
#include "rpc/rpc_service.h"

namespace vts {

// Routes a request to its service after checking the publishable key and the
// bearer token, and turns every failure into an error answer.
class ApiRouter {
 public:
  ApiRouter(std::string publishableKey, AuthService& auth, TableService& tables, RpcService& rpc)
      : publishableKey_(std::move(publishableKey)), auth_(auth), tables_(tables), rpc_(rpc) {}

  ApiResponse handle(const BeastRequest& raw);
  // nullopt when a WebSocket upgrade to the realtime endpoint may go ahead.
  std::optional<ApiResponse> checkUpgrade(const BeastRequest& raw);

 private:
  ApiResponse route(const ApiRequest& request);
  std::optional<AccessClaims> caller(const ApiRequest& request);

  std::string publishableKey_;
  AuthService& auth_;
  TableService& tables_;
  RpcService& rpc_;
};

}  // namespace vts
