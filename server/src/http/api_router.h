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

  // Answers at once, or later for requests that wait for the database.
  void handle(const BeastRequest& raw, const Respond& respond);
  // nullopt when a WebSocket upgrade to the realtime endpoint may go ahead.
  std::optional<ApiResponse> checkUpgrade(const BeastRequest& raw);

 private:
  // The answer, or nullopt when the service the request went to answers through `respond`.
  std::optional<ApiResponse> route(const ApiRequest& request, const Respond& respond);
  std::optional<AccessClaims> caller(const ApiRequest& request);

  std::string publishableKey_;
  AuthService& auth_;
  TableService& tables_;
  RpcService& rpc_;
};

}  // namespace vts
