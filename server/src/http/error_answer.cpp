/*
 * Rethrows a captured exception to sort it by type: API, database and invalid-argument errors
 * become their own answers, and anything else is logged and answered with a plain 500.
 */
#include "http/error_answer.h"

#include <iostream>

#include "http/api_error.h"
#include "rest/db_errors.h"

namespace vts {

namespace {

ApiResponse answerOf(const ApiError& error) { return ApiResponse::json(error.status, error.body().dump()); }

}  // namespace

ApiResponse errorAnswer(std::exception_ptr failure, const BeastRequest& request) {
  try {
    std::rethrow_exception(failure);
  } catch (const ApiError& error) {
    return answerOf(error);
  } catch (const db::DbError& error) {
    return answerOf(apiErrorOf(error));
  } catch (const std::invalid_argument& error) {
    // This must come before the std::exception handler, its base class, which would otherwise turn
    // it into a 500.
    return answerOf(badRequest(error.what()));
  } catch (const std::exception& error) {
    std::cerr << "vantorel-server: " << request.method_string() << " " << request.target() << ": " << error.what()
              << "\n";
  } catch (...) {
    std::cerr << "vantorel-server: " << request.method_string() << " " << request.target() << ": unknown failure\n";
  }
  return answerOf(ApiError(500, "internal_error", "Internal server error"));
}

}  // namespace vts
