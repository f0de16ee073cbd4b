#pragma once

#include <string>

#include "db/connection.h"

namespace vts {

// Sign-in sessions (auth.sessions), on a connection acting as the server's
// own role. Every access and refresh token names its session; once the
// session has ended, they are refused.

// A new session of the account, authenticated now; returns its id.
std::string startSession(db::Connection& connection, const std::string& userId);

// Ends the account's session `sessionId` and spends its refresh tokens.
void endSession(db::Connection& connection, const std::string& userId, const std::string& sessionId);

// Ends every session of the account but `keepSessionId` ("" ends them all).
void endOtherSessions(db::Connection& connection, const std::string& userId, const std::string& keepSessionId);

// Whether the session is alive and its user proved who he is (password, code
// or mailed link) less than `seconds` ago.
bool authenticatedWithin(db::Connection& connection, const std::string& sessionId, int seconds);

}  // namespace vts
