/*
 * Awaits a submission inside one try block, so that a throw from the call itself and a failed
 * future both become text.
 */
#include "platform/async/failure_of.h"

#include <exception>

#include "platform/async/async_errors.h"

namespace vt {

Future<std::optional<QString>> failureOf(std::function<Future<std::optional<QString>>()> submit) {
  std::optional<QString> failure;
  try {
    Future<std::optional<QString>> submitting = submit();
    failure = co_await submitting;
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  co_return failure;
}

}  // namespace vt
