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

// Counts one hit unless the current window already has `limit`; false (and
// nothing counted) when it has. The key's row stays locked until the end of
// the transaction, so concurrent requests cannot both take the last hit.
bool takeHit(db::Connection& connection, const std::string& key, int limit, int windowSeconds);

// `prefix` followed by the e-mail address in lower case as the database
// compares addresses, so that every spelling of one mailbox shares a key.
std::string addressKey(db::Connection& connection, const std::string& prefix, const std::string& email);

}  // namespace vts
