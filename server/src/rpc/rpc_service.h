#pragma once

#include <memory>
#include <string>

#include "db/catalogue.h"
#include "api/api_request.h"

namespace vts {

// /rest/v1/rpc/<name>: calls a procedure of the public schema with named
// arguments, as the caller, on the I/O thread's pipelined database connection.
class RpcService {
 public:
  explicit RpcService(std::shared_ptr<const db::Catalogue> catalogue) : catalogue_(std::move(catalogue)) {}

  // Throws ApiError for a call it refuses before asking the database;
  // otherwise answers through `respond` once the database has answered.
  void call(const ApiRequest& request, const std::string& name, const std::string& userId, const Respond& respond);

 private:
  std::shared_ptr<const db::Catalogue> catalogue_;
};

}  // namespace vts
