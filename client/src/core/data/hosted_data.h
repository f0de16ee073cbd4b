#pragma once

#include <QString>

#include "core/async/future.h"
#include "core/data/json.h"
#include "core/data/json_text.h"
#include "core/data/realtime_channel.h"
#include "core/data/rest_query.h"

namespace vt {

// What hosted repositories use of the hosted client: table requests, remote
// procedures and realtime channels. HostedClient is the implementation; tests stand in for
// it. Failures arrive as RestError (the server's answer) or TransportError.
class HostedData : public RealtimeChannels {
 public:
  // The rows the query selects: a JSON array, parsed and read row by row.
  virtual Future<JsonText> select(const RestQuery& query) = 0;
  // Inserts the row, or replaces the columns it gives of the row with the
  // same "id". An array of rows is accepted too.
  virtual Future<void> upsert(const QString& table, const Json& row) = 0;
  // Sets `values` on the rows the query's filters match.
  virtual Future<void> update(const RestQuery& filters, const Json& values) = 0;
  // Deletes the rows the query's filters match.
  virtual Future<void> remove(const RestQuery& filters) = 0;
  // A remote procedure with named arguments; its JSON result (null for none).
  virtual Future<Json> rpc(const QString& name, const Json& args = Json::object()) = 0;
};

}  // namespace vt
