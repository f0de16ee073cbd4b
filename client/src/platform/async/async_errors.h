#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

namespace vt {

// A coroutine whose owner was destroyed while it waited; it never resumes.
class Cancelled : public std::runtime_error {
 public:
  Cancelled() : std::runtime_error("the operation was cancelled because its owner is gone") {}
};

// A Completer dropped without completing its future.
class BrokenPromise : public std::runtime_error {
 public:
  BrokenPromise() : std::runtime_error("the operation ended without a result") {}
};

// waitFor gave up before the future completed.
class TimeoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of a captured exception, for logs and error states.
QString errorMessage(const std::exception_ptr& error);

}  // namespace vt
