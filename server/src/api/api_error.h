/*
 * Carries a failure as an exception from where it is found to where it is answered, with the HTTP
 * status beside the fields that body() puts into JSON.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "util/json.h"

namespace vts {

// A failure answered to the client as {code, message, details, hint}.
class ApiError : public std::runtime_error {
 public:
  // The base is built first and copies the parameter, so what() keeps the text although the member
  // then takes it by move.
  ApiError(int status, std::string code, std::string message, std::optional<std::string> details = std::nullopt,
           std::optional<std::string> hint = std::nullopt)
      : std::runtime_error(message), status(status), code(std::move(code)), message(std::move(message)),
        details(std::move(details)), hint(std::move(hint)) {}

  Json body() const {
    Json out = Json::object();
    out["code"] = code;
    out["message"] = message;
    // Missing details and hint become null rather than being left out, so clients find all four
    // keys.
    out["details"] = details ? Json(*details) : Json(nullptr);
    out["hint"] = hint ? Json(*hint) : Json(nullptr);
    return out;
  }

  int status;
  std::string code;
  std::string message;
  std::optional<std::string> details;
  std::optional<std::string> hint;
};

inline ApiError badRequest(std::string message) { return ApiError(400, "PGRST100", std::move(message)); }
// Too much blocking work is waiting already.
inline ApiError serverBusy() { return ApiError(503, "busy", "The server is busy; try again"); }

}  // namespace vts
