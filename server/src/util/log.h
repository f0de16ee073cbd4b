#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vts::log {

// The server's own messages, one line each on standard error:
// "<UTC time> <level> [<request id>] <text>". Requests' query strings,
// headers and bodies are never logged: they carry keys, tokens and passwords.
enum class Level { error = 0, warn = 1, info = 2, debug = 3 };

// "error", "warn", "info" or "debug".
std::optional<Level> levelNamed(std::string_view name);
void setLevel(Level level);
bool enabled(Level level);

void write(Level level, std::string_view text);
inline void error(std::string_view text) { write(Level::error, text); }
inline void warn(std::string_view text) { write(Level::warn, text); }
inline void info(std::string_view text) { write(Level::info, text); }
inline void debug(std::string_view text) { write(Level::debug, text); }

// A new id for a request, unique within the process run.
std::string newRequestId();
// The id of the request this thread is working for ("" outside one).
const std::string& currentRequestId();

// Marks this thread's work as the request's until destroyed.
class RequestScope {
 public:
  explicit RequestScope(std::string id);
  ~RequestScope();
  RequestScope(const RequestScope&) = delete;
  RequestScope& operator=(const RequestScope&) = delete;

 private:
  std::string previous_;
};

// A request target as it may be logged: the path without its query string,
// made valid UTF-8 and cut short.
std::string loggedTarget(std::string_view target);

}  // namespace vts::log
