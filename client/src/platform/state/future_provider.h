/*
 * Builds an asynchronous state from a function that returns a future. Each build enters loading,
 * calls the function and follows its future, whose outcome becomes the state unless the build has
 * been replaced by then.
 */
#pragma once

#include <functional>

#include "platform/state/async_element.h"
#include "platform/state/basic_provider.h"
#include "platform/state/provider_container.h"

namespace vt {

template <class T>
class FutureProviderElement : public AsyncElement<T> {
 public:
  FutureProviderElement(ProviderContainer& container, const ProviderBase& origin,
                        std::function<Future<T>(Ref&)> create)
      : AsyncElement<T>(container, origin), create_(std::move(create)) {}

 protected:
  void performBuild() override {
    this->startLoading();
    Future<T> work;
    try {
      work = create_(this->ref());
    } catch (...) {
      // A throw before there is a future to follow becomes the error state too; escaping from
      // here, it would leave ensureBuilt halfway, with building_ still set.
      this->setAsync(AsyncValue<T>::error(std::current_exception()));
      return;
    }
    this->follow(work);
  }

 private:
  std::function<Future<T>(Ref&)> create_;
};

// A value that arrives once, asynchronously: loading, then data or error.
// Rebuilding keeps the previous value while the new one loads.
template <class T>
class FutureProvider : public detail::BasicProvider<FutureProviderElement<T>, std::function<Future<T>(Ref&)>> {
 public:
  using Value = T;
  using State = AsyncValue<T>;
  using Element = FutureProviderElement<T>;
  using Create = std::function<Future<T>(Ref&)>;

  explicit FutureProvider(Create create, ProviderOptions options = {})
      : detail::BasicProvider<Element, Create>(std::move(create), std::move(options)) {}
};

}  // namespace vt
