#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "db/catalogue.h"
#include "api/api_request.h"
#include "rest/large_writes.h"
#include "rest/streamed_read.h"

namespace vts {

// /rest/v1/<table>: reads, upserts, updates and deletes, each one statement
// run as the caller under the row rules on the I/O thread's pipelined
// database connection; a read of more than a few thousand rows is handed to
// StreamedReads.
class TableService {
 public:
  TableService(std::shared_ptr<const db::Catalogue> catalogue, StreamedReads& streamed, LargeWrites& largeWrites);

  // Throws ApiError for a request it refuses before asking the database;
  // otherwise answers through `respond` once the database has answered.
  void handle(const ApiRequest& request, const std::string& table, const std::string& userId, const Respond& respond);

 private:
  std::uint64_t id_;  // tells this service's cached read texts from another's
  std::shared_ptr<const db::Catalogue> catalogue_;
  StreamedReads& streamed_;
  LargeWrites& largeWrites_;
};

// Whether any Prefer header of the request holds `preference` (e.g. "return=representation").
bool prefers(const ApiRequest& request, std::string_view preference);

}  // namespace vts
