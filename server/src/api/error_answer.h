#pragma once

#include <exception>

#include "api/api_request.h"

namespace vts {

// The answer for a failure while handling `request`: an ApiError as it is, a
// database error through apiErrorOf, anything unexpected logged and answered
// as an internal error. Never throws.
ApiResponse errorAnswer(std::exception_ptr failure, const BeastRequest& request) noexcept;

class ApiError;
// The answer carrying `error` (its message may quote the request).
ApiResponse errorAnswer(const ApiError& error);

}  // namespace vts
