#pragma once

#include <QString>

#include "platform/async/future.h"
#include "platform/data/hosted_data.h"
#include "platform/data/json.h"

namespace vt {

// Calls a server function that answers an object: its answer, or an empty
// object when the answer is something else. A status of 400 or more or a
// non-null "error" fails with FunctionError, whose message is that "error"
// text or "HTTP <status>".
Future<Json> callServerFunction(HostedData& client, const QString& name, const Json& body);

}  // namespace vt
