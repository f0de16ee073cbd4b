/*
 * Gives callers an object in which they can look up keys. Both references are used only before the
 * await, as callers pass temporary bodies.
 */
#include "features/companies/data/server_function_call.h"

namespace vt {

Future<Json> callServerFunction(HostedData& client, const QString& name, const Json& body) {
  Future<Json> calling = client.invokeFunction(name, body);
  const Json answer = co_await calling;
  co_return answer.is_object() ? answer : Json::object();
}

}  // namespace vt
