#include "api/db_errors.h"

namespace vts {

ApiError apiErrorOf(const db::DbError& error) {
  const std::string& state = error.sqlstate;
  int status = 400;
  if (state == "42501") status = 403;                      // row rule or privilege
  else if (state == "23505" || state == "23503") status = 409;  // duplicate key, missing or referenced row
  else if (state.rfind("08", 0) == 0 || state.empty()) status = 503;
  else if (state.rfind("53", 0) == 0 || state.rfind("57", 0) == 0 || state.rfind("58", 0) == 0 ||
           state.rfind("XX", 0) == 0 || state == "42P17")
    status = 500;
  // The database quotes the offending bytes: none of its text goes back.
  if (state == "22021") return ApiError(400, state, "The request holds text that is not valid UTF-8");
  auto optional = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional(text); };
  return ApiError(status, state.empty() ? "PGRST000" : state, error.message, optional(error.detail),
                  optional(error.hint));
}

}  // namespace vts
