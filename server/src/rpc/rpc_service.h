#pragma once

#include <memory>
#include <string>

#include "db/catalogue.h"
#include "db/pool.h"
#include "http/api_request.h"

namespace vts {

// /rest/v1/rpc/<name>: calls a procedure of the public schema with named
// arguments, as the caller.
class RpcService {
 public:
  RpcService(db::Pool& pool, std::shared_ptr<const db::Catalogue> catalogue)
      : pool_(pool), catalogue_(std::move(catalogue)) {}

  ApiResponse call(const ApiRequest& request, const std::string& name, const std::string& userId);

 private:
  db::Pool& pool_;
  std::shared_ptr<const db::Catalogue> catalogue_;
};

}  // namespace vts
