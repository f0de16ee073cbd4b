#pragma once

#include <optional>
#include <string>

#include "auth/auth_service.h"
#include "functions/function_service.h"
#include "http/in_flight.h"
#include "api/api_request.h"
#include "rest/table_service.h"
#include "rpc/rpc_service.h"
#include "storage/storage_service.h"
#include "util/worker_pool.h"

namespace vts {

// Requests answered at once per client (`clientKey`) and per signed-in
// user; a request past either is answered 429 at once.
struct RouterBounds {
  std::size_t perAddress = 64;
  std::size_t perUser = 32;
  std::string tokenSecret;  // "" leaves users unbounded
};

// Routes a request to its service after checking the publishable key and the
// bearer token, and turns every failure into an error answer.
class ApiRouter {
 public:
  struct Services {
    AuthService& auth;
    TableService& tables;
    RpcService& rpc;
    FunctionService& functions;
    StorageService& storage;
    WorkerPool& workers;  // runs auth, functions and storage, which block
  };

  using Bounds = RouterBounds;

  // `clientAddressHeader`: where a proxy in front puts the client's address
  // ("" takes the peer's).
  ApiRouter(std::string publishableKey, std::string clientAddressHeader, Services services, Bounds bounds = {})
      : publishableKey_(std::move(publishableKey)), clientAddressHeader_(std::move(clientAddressHeader)),
        auth_(services.auth), tables_(services.tables), rpc_(services.rpc), functions_(services.functions),
        storage_(services.storage), workers_(services.workers), tokenSecret_(std::move(bounds.tokenSecret)),
        byAddress_(InFlight::make(bounds.perAddress)), byUser_(InFlight::make(bounds.perUser)) {}

  // Answers at once, or later for requests that wait for the database.
  void handle(const BeastRequest& raw, const std::string& peer, const Respond& respond);
  // nullopt when a WebSocket upgrade to the realtime endpoint may go ahead.
  std::optional<ApiResponse> checkUpgrade(const BeastRequest& raw);

 private:
  // The answer, or nullopt when the service the request went to answers through `respond`.
  std::optional<ApiResponse> route(const ApiRequest& request, const Respond& respond);
  // Runs the request's blocking route on a worker and answers through `respond`.
  void offload(const ApiRequest& request, const Respond& respond);
  void answerUser(const ApiRequest& request, const std::string& userId, const Respond& respond);
  // The answer, or nullopt when it is given through `respond` later.
  std::optional<ApiResponse> blockingRoute(const ApiRequest& request, const Respond& respond);
  void checkKey(const ApiRequest& request) const;
  std::optional<AccessClaims> caller(const ApiRequest& request);

  std::string clientAddress(const BeastRequest& raw, const std::string& peer) const;
  // The places of a request in the in-flight bounds; null when one is full.
  std::shared_ptr<void> enterBounds(const BeastRequest& raw, const std::string& client);

  std::string publishableKey_;
  std::string clientAddressHeader_;
  AuthService& auth_;
  TableService& tables_;
  RpcService& rpc_;
  FunctionService& functions_;
  StorageService& storage_;
  WorkerPool& workers_;
  std::string tokenSecret_;
  std::shared_ptr<InFlight> byAddress_;
  std::shared_ptr<InFlight> byUser_;
};

}  // namespace vts
