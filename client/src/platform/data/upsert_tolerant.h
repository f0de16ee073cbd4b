#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/async/future.h"
#include "platform/data/hosted_data.h"
#include "platform/data/json.h"

namespace vt {

// At most this many attempts, so at most one fewer dropped columns.
inline constexpr int upsertTolerantAttempts = 12;

// Upserts one row and survives a table that lacks some of its columns: each
// column the server names in a PGRST204 error ("Could not find the '<col>'
// column ...") is dropped from a copy of the row, with a warning in the log,
// and the write is tried again. Every other failure, a named column the row
// does not hold, and the failure of the last attempt reach the caller.
Future<void> upsertTolerant(std::shared_ptr<HostedData> client, QString table, Json row);

// The column a PGRST204 message names, if any.
std::optional<QString> missingColumnOf(const QString& message);

}  // namespace vt
