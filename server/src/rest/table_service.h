#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "db/catalogue.h"
#include "db/pool.h"
#include "http/api_request.h"

namespace vts {

// /rest/v1/<table>: reads, upserts, updates and deletes, each one statement
// run as the caller under the row rules.
class TableService {
 public:
  TableService(db::Pool& pool, std::shared_ptr<const db::Catalogue> catalogue);

  ApiResponse handle(const ApiRequest& request, const std::string& table, const std::string& userId);

 private:
  db::Pool& pool_;
  std::uint64_t id_;  // tells this service's cached read texts from another's
  std::shared_ptr<const db::Catalogue> catalogue_;
};

// Whether any Prefer header of the request holds `preference` (e.g. "return=representation").
bool prefers(const ApiRequest& request, std::string_view preference);

}  // namespace vts
