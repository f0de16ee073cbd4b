#pragma once

#include <functional>
#include <memory>

#include "platform/async/future.h"
#include "platform/state/element.h"

namespace vt {

// What a provider's build (and a notifier) uses to reach other providers.
// `watch` makes this provider rebuild when the other one changes; `read`
// takes the current value once.
class Ref {
 public:
  explicit Ref(ElementBase& element) : element_(element) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  template <class P>
  const typename P::State& watch(const P& provider);
  template <class P>
  const typename P::State& read(const P& provider);
  template <class P>
  typename P::NotifierType& notifier(const P& provider);
  // The value of an asynchronous provider once it has one; watches it.
  template <class P>
  Future<typename P::Value> watchFuture(const P& provider);
  // Calls back on every change of `provider` while the current build lasts.
  template <class P>
  void listen(const P& provider,
              std::function<void(const typename P::State* previous, const typename P::State& next)> onValue,
              std::function<void(const std::exception_ptr&)> onError = {});
  template <class P>
  void invalidate(const P& provider);

  void onDispose(std::function<void()> callback) { element_.addDisposeCallback(std::move(callback)); }
  void invalidateSelf() { element_.invalidate(); }
  // Keeps this provider after its last listener leaves.
  void keepAlive() { element_.requestKeepAlive(); }
  ProviderContainer& container() { return element_.container(); }

  // Coroutines started with this Ref stop when the build they belong to is
  // replaced or disposed.
  std::weak_ptr<const void> lifetimeToken() const { return element_.buildToken(); }

 private:
  ElementBase& element_;
};

}  // namespace vt
