#pragma once

#include <memory>

#include "platform/async/future.h"
#include "platform/data/json.h"
#include "platform/state/provider.h"

namespace vt {

class HostedData;

// Where problem reports go: the server's "contact" function on the hosted
// backend; nowhere on the local one, where every report succeeds. An answer
// of 400 or more fails with "HTTP " and its status; anything below counts as
// delivered, also an answer the client reads as a function error.
class ProblemReports {
 public:
  // None: the local backend.
  explicit ProblemReports(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<void> send(Json body);

 private:
  std::shared_ptr<HostedData> client_;
};

extern const Provider<std::shared_ptr<ProblemReports>> problemReportsProvider;

}  // namespace vt
