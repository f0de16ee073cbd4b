#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "platform/async/async_errors.h"
#include "platform/async/future.h"

namespace vt {

// The state of something that arrives asynchronously: loading, an error or
// data. A value that reloads or fails keeps the data it had before, so a
// screen can keep showing it.
template <class T>
class AsyncValue {
 public:
  using Value = detail::Stored<T>;

  AsyncValue() : loading_(true) {}

  static AsyncValue data(Value value = {}) {
    AsyncValue result;
    result.loading_ = false;
    result.value_.emplace(std::move(value));
    return result;
  }
  static AsyncValue loading() { return AsyncValue(); }
  static AsyncValue error(std::exception_ptr failure) {
    AsyncValue result;
    result.loading_ = false;
    result.error_ = std::move(failure);
    return result;
  }

  // This state, keeping the previous value where this one has none; a
  // loading state also keeps the previous error.
  AsyncValue copyWithPrevious(const AsyncValue& previous) const {
    AsyncValue result = *this;
    if (!result.value_ && previous.value_) result.value_ = previous.value_;
    if (loading_ && !result.error_) result.error_ = previous.error_;
    return result;
  }

  bool isLoading() const { return loading_; }
  bool hasValue() const { return value_.has_value(); }
  bool hasError() const { return static_cast<bool>(error_); }
  // Loading again after a value or an error.
  bool isRefreshing() const { return loading_ && (hasValue() || hasError()); }

  const std::exception_ptr& error() const { return error_; }
  QString errorText() const { return errorMessage(error_); }
  const Value* valueOrNull() const { return value_ ? &*value_ : nullptr; }
  // The value; rethrows the error, or throws std::logic_error while loading.
  const Value& requireValue() const {
    if (value_) return *value_;
    if (error_) std::rethrow_exception(error_);
    throw std::logic_error("the value is still loading");
  }

  // The one way screens read a state: an error wins, then data (also while
  // reloading it), then loading.
  template <class OnData, class OnError, class OnLoading>
  decltype(auto) when(OnData&& onData, OnError&& onError, OnLoading&& onLoading) const {
    if (error_) return onError(error_);
    if (value_) return onData(*value_);
    return onLoading();
  }

  bool operator==(const AsyncValue& other) const
    requires std::equality_comparable<Value>
  {
    return loading_ == other.loading_ && error_ == other.error_ && value_ == other.value_;
  }

  // Runs `operation` and captures its outcome as data or error.
  template <class Operation>
  static Future<AsyncValue> guard(Operation operation) {
    try {
      // Named before it is awaited: GCC 12 may destroy an awaited temporary
      // twice when it throws.
      auto running = operation();
      if constexpr (std::is_void_v<T>) {
        co_await running;
        co_return AsyncValue::data();
      } else {
        co_return AsyncValue::data(co_await running);
      }
    } catch (...) {
      co_return AsyncValue::error(std::current_exception());
    }
  }

 private:
  std::optional<Value> value_;
  std::exception_ptr error_;
  bool loading_ = true;
};

}  // namespace vt
