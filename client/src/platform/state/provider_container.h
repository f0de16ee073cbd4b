#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/async/lifetime.h"
#include "platform/async/subscription.h"
#include "platform/state/element.h"
#include "platform/state/provider_base.h"
#include "platform/state/ref.h"

namespace vt {

// Holds the state of every provider used in one run of the program (tests
// make their own). Providers are built on first use; a provider nobody
// listens to is disposed soon after, unless it keeps itself alive.
class ProviderContainer {
 public:
  explicit ProviderContainer(std::vector<Override> overrides = {},
                             std::vector<std::shared_ptr<ProviderObserver>> observers = {});
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  // The provider's current state; for a provider that failed to build, its
  // error is rethrown.
  template <class P>
  const typename P::State& read(const P& provider) {
    auto& element = stateElement<typename P::State>(provider);
    const auto& state = element.requireState();
    if (!element.hasListeners()) scheduleDisposeCheck(provider);
    return state;
  }

  template <class P>
  typename P::NotifierType& notifier(const P& provider) {
    auto& element = static_cast<typename P::Element&>(elementFor(provider));
    if (!element.hasListeners()) scheduleDisposeCheck(provider);
    return element.notifier();
  }

  // Calls `onValue` (or `onError`) on every change of the provider until the
  // subscription ends; with `fireImmediately` also once now.
  template <class P>
  Subscription listen(const P& provider,
                      std::function<void(const typename P::State* previous, const typename P::State& next)> onValue,
                      std::function<void(const std::exception_ptr&)> onError = {}, bool fireImmediately = false) {
    auto& element = stateElement<typename P::State>(provider);
    auto subscription = element.addListener(onValue, onError);
    if (fireImmediately) {
      try {
        const auto& state = element.requireState();
        if (onValue) onValue(nullptr, state);
      } catch (...) {
        if (onError) onError(std::current_exception());
      }
    }
    return subscription;
  }

  // The value of an asynchronous provider once it has one.
  template <class P>
  Future<typename P::Value> readFuture(const P& provider) {
    auto& element = static_cast<typename P::Element&>(elementFor(provider));
    if (!element.hasListeners()) scheduleDisposeCheck(provider);
    return element.future();
  }

  // Throws away the provider's state; it is built again on next use.
  void invalidate(const ProviderBase& provider);
  // Whether the provider currently has a state in this container.
  bool exists(const ProviderBase& provider) const { return elements_.count(&provider) > 0; }
  // Carries out pending rebuilds and disposals now instead of on the next
  // turn of the event loop.
  void flush();

  // Used by elements and refs.
  ElementBase& elementFor(const ProviderBase& provider);
  template <class S>
  StateElement<S>& stateElement(const ProviderBase& provider) {
    return static_cast<StateElement<S>&>(elementFor(provider));
  }
  void scheduleRebuild(const ProviderBase& provider);
  void scheduleDisposeCheck(const ProviderBase& provider);
  void reportFailure(const ProviderBase& provider, const std::exception_ptr& error);
  void reportUpdate(const ProviderBase& provider);

 private:
  void scheduleFlush();
  void disposeIfUnused(const ProviderBase& provider);

  std::unordered_map<const void*, Override> overrides_;
  std::vector<std::shared_ptr<ProviderObserver>> observers_;
  std::unordered_map<const ProviderBase*, std::unique_ptr<ElementBase>> elements_;
  std::vector<const ProviderBase*> creationOrder_;
  std::vector<const ProviderBase*> pendingRebuilds_;
  std::vector<const ProviderBase*> pendingDisposeChecks_;
  bool flushScheduled_ = false;
  bool shuttingDown_ = false;
  Lifetime lifetime_;
};

// Ref's templates need the container.

template <class P>
const typename P::State& Ref::watch(const P& provider) {
  auto& dependency = element_.container().stateElement<typename P::State>(provider);
  const auto& state = dependency.requireState();
  element_.watchDependency(dependency);
  return state;
}

template <class P>
const typename P::State& Ref::read(const P& provider) {
  return element_.container().read(provider);
}

template <class P>
typename P::NotifierType& Ref::notifier(const P& provider) {
  return element_.container().notifier(provider);
}

template <class P>
Future<typename P::Value> Ref::watchFuture(const P& provider) {
  auto& dependency = static_cast<typename P::Element&>(element_.container().elementFor(provider));
  element_.watchDependency(dependency);
  return dependency.future();
}

template <class P>
void Ref::listen(const P& provider,
                 std::function<void(const typename P::State* previous, const typename P::State& next)> onValue,
                 std::function<void(const std::exception_ptr&)> onError) {
  element_.ownSubscription(element_.container().listen(provider, std::move(onValue), std::move(onError)));
}

template <class P>
void Ref::invalidate(const P& provider) {
  element_.container().invalidate(provider);
}

}  // namespace vt
