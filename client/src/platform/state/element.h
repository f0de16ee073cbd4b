#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/async/future.h"
#include "platform/async/lifetime.h"
#include "platform/async/subscription.h"
#include "platform/state/async_value.h"
#include "platform/state/provider_base.h"

namespace vt {

class Ref;

// The live state of one provider inside one container: its value, what it
// watches, who watches it, and its dispose callbacks.
class ElementBase {
 public:
  ElementBase(ProviderContainer& container, const ProviderBase& origin);
  virtual ~ElementBase();
  ElementBase(const ElementBase&) = delete;
  ElementBase& operator=(const ElementBase&) = delete;

  const ProviderBase& origin() const { return origin_; }
  ProviderContainer& container() { return container_; }
  Ref& ref() { return *ref_; }

  // Builds the state when it was never built or has been invalidated.
  void ensureBuilt();
  // Drops the current state's dependencies and dispose callbacks; the state
  // is rebuilt soon when somebody listens, else on the next read.
  void invalidate();
  // As invalidate, because something the state was built from changed: the
  // next build is for other inputs (another company, another user).
  void invalidateForNewInputs();

  bool isDirty() const { return dirty_; }
  bool hasListeners() const { return !dependents_.empty() || externalListeners_ > 0; }
  bool keepsAlive() const { return origin_.keepAlive() || keepAliveRequested_; }

  // Bookkeeping used by Ref and ProviderContainer.
  void watchDependency(ElementBase& dependency);
  void addExternalListener() { ++externalListeners_; }
  void removeExternalListener();
  void addDisposeCallback(std::function<void()> callback) { disposeCallbacks_.push_back(std::move(callback)); }
  void ownSubscription(Subscription subscription) { ownedSubscriptions_.push_back(std::move(subscription)); }
  void requestKeepAlive() { keepAliveRequested_ = true; }
  // Ends the element for good: dispose callbacks run, dependencies are let go.
  void dispose();
  // Ends the element while the whole container goes away.
  void disposeForShutdown();

  // Expires when the current build is replaced or the element is disposed.
  std::weak_ptr<const void> buildToken() const;
  // Names the inputs the state stands for. It changes when a build is for
  // other inputs than the one before and, for a state that is itself an
  // input (not an AsyncValue), on every change; a dependent that finds it
  // changed since its own last build is built for other inputs too, however
  // many asynchronous providers lie between it and the change.
  std::uint64_t inputsStamp() const { return inputsStamp_; }
  // Expires when the element is destroyed.
  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 protected:
  // Computes the state; typed elements catch the build's failures themselves.
  virtual void performBuild() = 0;
  // Stops what the current build started (a stream subscription, say).
  virtual void releaseBuild() {}
  // Delivers the changes collected while building to listeners.
  virtual void flushDeferredNotifications() {}
  // Called during a build that found only while running that its inputs
  // changed (a watched provider was rebuilt for other inputs meanwhile): the
  // state must keep nothing of the inputs before.
  virtual void forgetEarlierInputs() {}
  // Whether the state is data read for its inputs (loading, error or value)
  // rather than one of those inputs: a change of it refreshes its dependents
  // with the same inputs, while a change of any other state gives them new
  // inputs (another company, another user).
  virtual bool holdsAsyncValue() const { return false; }

  bool isBuilding() const { return building_; }
  bool hasBeenBuilt() const { return built_; }
  // The build running now follows a change of its inputs rather than a
  // refresh of the same ones.
  bool buildingForNewInputs() const { return buildingForNewInputs_; }
  // Every element that watches this one has to rebuild.
  void invalidateDependents();
  void reportFailure(const std::exception_ptr& error);
  void reportUpdate();
  // The state changed: for a state that is an input, its stamp changes.
  void stateChanged();

 private:
  void releaseCurrentBuild();
  void letGoOfDependencies();

  ProviderContainer& container_;
  const ProviderBase& origin_;
  std::unique_ptr<Ref> ref_;
  std::set<ElementBase*> dependencies_;
  std::set<ElementBase*> dependents_;
  int externalListeners_ = 0;
  std::vector<std::function<void()>> disposeCallbacks_;
  std::vector<Subscription> ownedSubscriptions_;
  std::unique_ptr<Lifetime> buildLifetime_;
  Lifetime lifetime_;
  bool built_ = false;
  bool dirty_ = false;
  bool building_ = false;
  bool disposed_ = false;
  bool invalidatedWhileBuilding_ = false;
  bool inputsChanged_ = false;
  bool buildingForNewInputs_ = false;
  std::uint64_t inputsStamp_ = 0;
  // The stamps of the providers the current build watched, and those of the
  // build before it while the current one runs.
  std::map<const ProviderBase*, std::uint64_t> watchedStamps_;
  std::map<const ProviderBase*, std::uint64_t> earlierStamps_;
  bool keepAliveRequested_ = false;
};

// An element whose state has the type S. A Provider<T> that failed to build
// holds an error instead of a state; reading it rethrows the error.
template <class S>
class StateElement : public ElementBase {
 public:
  using ElementBase::ElementBase;
  using ValueListener = std::function<void(const S* previous, const S& next)>;
  using ErrorListener = std::function<void(const std::exception_ptr&)>;

  const S& requireState() {
    ensureBuilt();
    if (error_) std::rethrow_exception(error_);
    return *state_;
  }

  const std::optional<S>& currentState() const { return state_; }

  // Stores the state and tells listeners when it differs from the last one.
  void setState(S next) {
    if (isBuilding() && hasBeenBuilt() && !deferred_) {
      deferred_ = true;
      deferredPrevious_ = state_;
      deferredHadError_ = static_cast<bool>(error_);
    }
    std::optional<S> previous = std::move(state_);
    const bool hadError = static_cast<bool>(error_);
    state_.emplace(std::move(next));
    error_ = nullptr;
    if (isBuilding() || !hasBeenBuilt()) return;
    if (!hadError && previous && sameState(*previous, *state_)) return;
    notifyValue(previous ? &*previous : nullptr);
  }

  void setError(std::exception_ptr error) {
    if (isBuilding() && hasBeenBuilt() && !deferred_) {
      deferred_ = true;
      deferredPrevious_ = state_;
      deferredHadError_ = static_cast<bool>(error_);
    }
    state_.reset();
    error_ = error;
    reportFailure(error);
    if (isBuilding() || !hasBeenBuilt()) return;
    notifyError();
  }

  Subscription addListener(ValueListener onValue, ErrorListener onError) {
    const int id = nextListenerId_++;
    listeners_.emplace(id, Listener{std::move(onValue), std::move(onError)});
    addExternalListener();
    std::weak_ptr<const void> alive = lifetimeToken();
    return Subscription([this, alive, id] {
      if (alive.expired()) return;
      if (listeners_.erase(id) > 0) removeExternalListener();
    });
  }

 protected:
  void flushDeferredNotifications() override {
    if (!deferred_) return;
    deferred_ = false;
    std::optional<S> previous = std::move(deferredPrevious_);
    deferredPrevious_.reset();
    if (error_) return notifyError();
    if (!deferredHadError_ && previous && sameState(*previous, *state_)) return;
    notifyValue(previous ? &*previous : nullptr);
  }

 private:
  struct Listener {
    ValueListener onValue;
    ErrorListener onError;
  };

  static bool sameState(const S& a, const S& b) {
    if constexpr (std::equality_comparable<S>) {
      return a == b;
    } else {
      return false;
    }
  }

  void notifyValue(const S* previous) {
    stateChanged();
    reportUpdate();
    invalidateDependents();
    const S current = *state_;
    for (auto& [id, listener] : std::map<int, Listener>(listeners_))
      if (listeners_.count(id) && listener.onValue) listener.onValue(previous, current);
  }

  void notifyError() {
    stateChanged();
    invalidateDependents();
    const std::exception_ptr error = error_;
    for (auto& [id, listener] : std::map<int, Listener>(listeners_))
      if (listeners_.count(id) && listener.onError) listener.onError(error);
  }

  std::optional<S> state_;
  std::exception_ptr error_;
  std::map<int, Listener> listeners_;
  int nextListenerId_ = 0;
  bool deferred_ = false;
  bool deferredHadError_ = false;
  std::optional<S> deferredPrevious_;
};

}  // namespace vt
