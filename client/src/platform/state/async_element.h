#pragma once

#include <vector>

#include "platform/async/future.h"
#include "platform/state/async_value.h"
#include "platform/state/element.h"

namespace vt {

// An element whose state is an AsyncValue: loading while its work runs,
// then data or error. A refresh of the same inputs (a retry, or new data of
// an asynchronous provider it watches) keeps the previous value meanwhile; a
// build for other inputs (a watched plain provider changed: another company,
// another user; or a watched asynchronous provider was itself rebuilt for
// other inputs, as a future over a company's stream is) starts from nothing,
// so neither its loading state nor its error ever carries a value derived
// from the inputs before.
template <class T>
class AsyncElement : public StateElement<AsyncValue<T>> {
 public:
  using StateElement<AsyncValue<T>>::StateElement;

  ~AsyncElement() override {
    for (auto& completer : waiting_) completer.completeError(std::make_exception_ptr(Cancelled()));
  }

  bool holdsAsyncValue() const override { return true; }

  // Replaces the state, keeping the previous value as AsyncValue does.
  void setAsync(AsyncValue<T> next) {
    const auto& current = this->currentState();
    AsyncValue<T> merged = current ? next.copyWithPrevious(*current) : next;
    this->setState(merged);
    if (merged.isLoading()) return;
    if (merged.hasError()) this->reportFailure(merged.error());
    auto waiting = std::exchange(waiting_, {});
    for (auto& completer : waiting) {
      if (merged.hasError())
        completer.completeError(merged.error());
      else
        completer.complete(*merged.valueOrNull());
    }
  }

  // The value once the current work has produced one.
  Future<T> future() {
    const auto& current = this->currentState();
    if (current && !current->isLoading()) {
      if (current->hasError()) return Future<T>::error(current->error());
      return Future<T>::value(*current->valueOrNull());
    }
    waiting_.emplace_back();
    return waiting_.back().future();
  }

 protected:
  void startLoading() {
    const auto& current = this->currentState();
    if (!current || this->buildingForNewInputs())
      this->setState(AsyncValue<T>::loading());
    else
      this->setState(AsyncValue<T>::loading().copyWithPrevious(*current));
  }

  // The build's own work completes through the event loop, so the state is
  // still loading, or the error of a build that failed at once: either keeps
  // nothing of the inputs before.
  void forgetEarlierInputs() override {
    const auto& current = this->currentState();
    if (!current) return;
    if (current->isLoading())
      this->setState(AsyncValue<T>::loading());
    else if (current->hasError())
      this->setState(AsyncValue<T>::error(current->error()));
  }

  // Follows `work` until it completes, unless the build is replaced first.
  void follow(const Future<T>& work) {
    std::weak_ptr<const void> build = this->buildToken();
    if constexpr (std::is_void_v<T>) {
      work.then(
          [this, build] {
            if (!build.expired()) setAsync(AsyncValue<T>::data());
          },
          [this, build](const std::exception_ptr& error) {
            if (!build.expired()) setAsync(AsyncValue<T>::error(error));
          });
    } else {
      work.then(
          [this, build](const T& value) {
            if (!build.expired()) setAsync(AsyncValue<T>::data(value));
          },
          [this, build](const std::exception_ptr& error) {
            if (!build.expired()) setAsync(AsyncValue<T>::error(error));
          });
    }
  }

 private:
  std::vector<Completer<T>> waiting_;
};

}  // namespace vt
