/*
 * Turns an exception into the JSON answer for the client. The inner answer() picks status and text
 * by the exception's type, and the noexcept errorAnswer() around it catches what fails on the way.
 * Only failures of unexpected types are logged here.
 */
#include "api/error_answer.h"


#include "api/api_error.h"
#include "api/db_errors.h"
#include "util/json_input.h"
#include "util/log.h"

namespace vts {

ApiResponse errorAnswer(const ApiError& error) { return ApiResponse::json(error.status, dumpSafe(error.body())); }

namespace {

constexpr std::string_view kInternal =
    R"({"code":"internal_error","message":"Internal server error","details":null,"hint":null})";

std::string_view targetOf(const BeastRequest& request) {
  return {request.target().data(), request.target().size()};
}

// The specific handlers must stand before std::exception, which ApiError and std::invalid_argument
// derive from; after it they would end as logged 500s.
ApiResponse answer(std::exception_ptr failure, const BeastRequest& request) {
  try {
    std::rethrow_exception(failure);
  } catch (const ApiError& error) {
    return errorAnswer(error);
  } catch (const db::DbError& error) {
    return errorAnswer(apiErrorOf(error));
  } catch (const std::invalid_argument& error) {
    return errorAnswer(badRequest(error.what()));
  } catch (const std::exception& error) {
    log::error(std::string(request.method_string()) + " " + log::loggedTarget(targetOf(request)) + ": " + error.what());
  } catch (...) {
    log::error(std::string(request.method_string()) + " " + log::loggedTarget(targetOf(request)) + ": unknown failure");
  }
  // Reached only from the two logging handlers; the client gets the fixed text and the cause stays
  // in the log.
  return ApiResponse::json(500, std::string(kInternal));
}

}  // namespace

ApiResponse errorAnswer(std::exception_ptr failure, const BeastRequest& request) noexcept {
  try {
    return answer(failure, request);
  } catch (...) {
    // Even building the answer failed (memory): the fixed text needs nothing.
    try {
      return ApiResponse::json(500, std::string(kInternal));
    } catch (...) {
      return ApiResponse{500, {}, {}};
    }
  }
}

}  // namespace vts
