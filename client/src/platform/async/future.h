#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/async_errors.h"
#include "platform/async/lifetime.h"
#include "platform/async/ui_thread.h"

namespace vt {

template <class T>
class Future;

namespace detail {

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

void reportUnobservedFailure(const std::exception_ptr& error);

// The shared result of one asynchronous operation. Completion may come from
// any thread; continuations always run later on the UI thread, in the order
// they were attached.
template <class T>
class FutureState {
 public:
  ~FutureState() {
    if (error_ && !observed_) reportUnobservedFailure(error_);
  }

  bool complete(Stored<T> value) {
    return finish([&] { value_.emplace(std::move(value)); });
  }

  bool fail(std::exception_ptr error) {
    return finish([&] { error_ = std::move(error); });
  }

  bool isCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
  }

  bool hasError() const {
    std::lock_guard lock(mutex_);
    return completed_ && error_;
  }

  // Runs `continuation` on the UI thread once the state is complete.
  void onComplete(std::function<void()> continuation) {
    std::unique_lock lock(mutex_);
    observed_ = true;
    if (!completed_) {
      continuations_.push_back(std::move(continuation));
      return;
    }
    lock.unlock();
    postToUiThread(std::move(continuation));
  }

  // The result of a completed state: its value, or its error rethrown.
  const Stored<T>& result() {
    std::lock_guard lock(mutex_);
    observed_ = true;
    if (!completed_) throw std::logic_error("the future has not completed");
    if (error_) std::rethrow_exception(error_);
    return *value_;
  }

  std::exception_ptr error() const {
    std::lock_guard lock(mutex_);
    return error_;
  }

  void markObserved() {
    std::lock_guard lock(mutex_);
    observed_ = true;
  }

 private:
  template <class Set>
  bool finish(Set&& set) {
    std::vector<std::function<void()>> continuations;
    {
      std::lock_guard lock(mutex_);
      if (completed_) return false;
      set();
      completed_ = true;
      continuations.swap(continuations_);
    }
    for (auto& continuation : continuations) postToUiThread(std::move(continuation));
    return true;
  }

  mutable std::mutex mutex_;
  bool completed_ = false;
  bool observed_ = false;
  std::optional<Stored<T>> value_;
  std::exception_ptr error_;
  std::vector<std::function<void()>> continuations_;
};

template <class T>
class FuturePromiseBase {
 public:
  FuturePromiseBase() = default;
  // The coroutine's arguments tell who owns it (see findOwner).
  template <class... Args>
  explicit FuturePromiseBase(Args&... arguments) : ownerAlive_(findOwner(arguments...)) {}

  Future<T> get_return_object();
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() { state_->fail(std::current_exception()); }

  bool ownerAlive() const { return !ownerAlive_ || ownerAlive_(); }
  // Adds an owner that must outlive every later suspension (see ownedBy).
  void bindOwner(OwnerCheck alive) {
    if (!alive) return;
    if (!ownerAlive_) {
      ownerAlive_ = std::move(alive);
      return;
    }
    ownerAlive_ = [first = std::move(ownerAlive_), second = std::move(alive)] { return first() && second(); };
  }
  // The owner is gone while the coroutine waits: its future ends as cancelled
  // and the frame is destroyed without resuming.
  void abandon() { state_->fail(std::make_exception_ptr(Cancelled())); }

 protected:
  std::shared_ptr<FutureState<T>> state_ = std::make_shared<FutureState<T>>();
  OwnerCheck ownerAlive_;
};

template <class T>
class FuturePromise : public FuturePromiseBase<T> {
 public:
  using FuturePromiseBase<T>::FuturePromiseBase;
  template <class U>
  void return_value(U&& value) {
    this->state_->complete(T(std::forward<U>(value)));
  }
};

template <>
class FuturePromise<void> : public FuturePromiseBase<void> {
 public:
  using FuturePromiseBase<void>::FuturePromiseBase;
  void return_void() { state_->complete(std::monostate{}); }
};

// Resumes a suspended coroutine unless its owner has gone meanwhile.
template <class Promise>
std::function<void()> resumer(std::coroutine_handle<Promise> handle) {
  return [handle] {
    if constexpr (requires(Promise& promise) { promise.ownerAlive(); }) {
      if (!handle.promise().ownerAlive()) {
        handle.promise().abandon();
        handle.destroy();
        return;
      }
    }
    handle.resume();
  };
}

}  // namespace detail

// The result of an asynchronous operation, delivered on the UI thread.
// A coroutine returning Future<T> starts at once; `co_await` on a future gives
// its value or rethrows its error. Copies share one result.
template <class T>
class Future {
 public:
  using promise_type = detail::FuturePromise<T>;
  using Value = T;

  Future() = default;
  explicit Future(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

  static Future value(detail::Stored<T> result = {}) {
    auto state = std::make_shared<detail::FutureState<T>>();
    state->complete(std::move(result));
    return Future(std::move(state));
  }

  static Future error(std::exception_ptr failure) {
    auto state = std::make_shared<detail::FutureState<T>>();
    state->fail(std::move(failure));
    return Future(std::move(state));
  }

  bool isValid() const { return state_ != nullptr; }
  bool isCompleted() const { return state_ && state_->isCompleted(); }
  bool hasError() const { return state_ && state_->hasError(); }

  // The result of a completed future; throws its error, or std::logic_error
  // when it has not completed.
  decltype(auto) get() const {
    requireState();
    if constexpr (std::is_void_v<T>) {
      state_->result();
    } else {
      return static_cast<const T&>(state_->result());
    }
  }

  // For code that is not a coroutine: exactly one of the callbacks runs on
  // the UI thread once the future completes.
  template <class OnValue, class OnError>
  void then(OnValue onValue, OnError onError) const {
    requireState();
    state_->onComplete([state = state_, onValue = std::move(onValue), onError = std::move(onError)]() mutable {
      if (auto failure = state->error()) return onError(failure);
      if constexpr (std::is_void_v<T>) {
        onValue();
      } else {
        onValue(static_cast<const T&>(state->result()));
      }
    });
  }

  // Awaiting.
  bool await_ready() const {
    requireState();
    return state_->isCompleted();
  }

  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) const {
    state_->onComplete(detail::resumer(handle));
  }

  T await_resume() const {
    if constexpr (std::is_void_v<T>) {
      state_->result();
    } else {
      return state_->result();
    }
  }

 private:
  void requireState() const {
    if (!state_) throw std::logic_error("an empty Future was used");
  }

  std::shared_ptr<detail::FutureState<T>> state_;
};

template <class T>
Future<T> detail::FuturePromiseBase<T>::get_return_object() {
  return Future<T>(state_);
}

// Completes a future from callback-style code. Later completions are ignored;
// dropping every copy without completing fails the future with BrokenPromise.
template <class T>
class Completer {
 public:
  Completer() : core_(std::make_shared<Core>()) {}

  Future<T> future() const { return Future<T>(core_->state); }

  template <class U = detail::Stored<T>>
  bool complete(U&& value = {}) const {
    return core_->state->complete(detail::Stored<T>(std::forward<U>(value)));
  }

  bool completeError(std::exception_ptr error) const { return core_->state->fail(std::move(error)); }

  bool isCompleted() const { return core_->state->isCompleted(); }

 private:
  struct Core {
    std::shared_ptr<detail::FutureState<T>> state = std::make_shared<detail::FutureState<T>>();
    ~Core() { state->fail(std::make_exception_ptr(BrokenPromise())); }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace vt
