#pragma once

#include <string>

#include "db/connection.h"

namespace vts {

// Counters of fixed windows kept in the database (so that every server
// instance counts together), keyed by what is limited, e.g.
// "sign-in:address:127.0.0.1".

// Whether `key` has reached `limit` hits in its current window.
bool overLimit(db::Connection& connection, const std::string& key, int limit, int windowSeconds);

// Counts one hit; a window older than `windowSeconds` starts again.
void countHit(db::Connection& connection, const std::string& key, int windowSeconds);

}  // namespace vts
