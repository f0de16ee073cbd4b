/*
 * Drives an element through building, invalidation, rebuilding and disposal. During a build,
 * watchDependency links both elements and records the dependency's inputs stamp. A later change
 * reaches the dependents through invalidateDependents, which releases their builds and schedules a
 * rebuild for those with listeners. Comparing the stamps of two successive builds tells a refresh
 * of the same inputs from a build for other ones.
 */
#include "platform/state/element.h"

#include <stdexcept>
#include <utility>

#include "platform/state/provider_container.h"
#include "platform/state/ref.h"

namespace vt {
namespace {

// Stamps are unique in the run; providers live on the application's thread.
std::uint64_t freshStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

ElementBase::ElementBase(ProviderContainer& container, const ProviderBase& origin)
    : container_(container), origin_(origin), ref_(std::make_unique<Ref>(*this)) {}

ElementBase::~ElementBase() = default;

void ElementBase::ensureBuilt() {
  if (disposed_) throw std::logic_error(origin_.displayName() + " was used after it was disposed");
  if (built_ && !dirty_) return;
  if (building_) throw std::logic_error(origin_.displayName() + " depends on itself");
  building_ = true;
  dirty_ = false;
  buildingForNewInputs_ = std::exchange(inputsChanged_, false);
  // performBuild can still raise buildingForNewInputs_ through watchDependency, after the loading
  // state has already taken over the old value; only then does forgetEarlierInputs have to drop
  // it.
  const bool knownNewInputs = buildingForNewInputs_;
  earlierStamps_ = std::exchange(watchedStamps_, {});
  buildLifetime_ = std::make_unique<Lifetime>();
  performBuild();
  if (buildingForNewInputs_ && !knownNewInputs) forgetEarlierInputs();
  earlierStamps_.clear();
  if (!built_ || (buildingForNewInputs_ && holdsAsyncValue())) inputsStamp_ = freshStamp();
  building_ = false;
  buildingForNewInputs_ = false;
  const bool firstBuild = !built_;
  built_ = true;
  if (!firstBuild) flushDeferredNotifications();
  // A build cannot be released while it runs, so an invalidation that arrived meanwhile takes
  // effect here.
  if (invalidatedWhileBuilding_) {
    invalidatedWhileBuilding_ = false;
    invalidate();
  }
}

void ElementBase::invalidate() {
  if (disposed_) return;
  if (building_) {
    invalidatedWhileBuilding_ = true;
    return;
  }
  if (dirty_ || !built_) return;
  dirty_ = true;
  releaseCurrentBuild();
  if (hasListeners()) container_.scheduleRebuild(origin_);
}

void ElementBase::invalidateForNewInputs() {
  if (disposed_) return;
  // Set before invalidate, which returns early for a dirty element: a refresh already pending thus
  // becomes a build for new inputs.
  if (built_) inputsChanged_ = true;
  invalidate();
}

void ElementBase::releaseCurrentBuild() {
  buildLifetime_.reset();
  releaseBuild();
  auto callbacks = std::exchange(disposeCallbacks_, {});
  for (auto& callback : callbacks) callback();
  ownedSubscriptions_.clear();
  letGoOfDependencies();
}

void ElementBase::letGoOfDependencies() {
  auto dependencies = std::exchange(dependencies_, {});
  for (ElementBase* dependency : dependencies) {
    dependency->dependents_.erase(this);
    if (!dependency->hasListeners()) container_.scheduleDisposeCheck(dependency->origin_);
  }
}

void ElementBase::watchDependency(ElementBase& dependency) {
  dependencies_.insert(&dependency);
  dependency.dependents_.insert(this);
  if (!building_) return;
  const ProviderBase* origin = &dependency.origin();
  watchedStamps_[origin] = dependency.inputsStamp_;
  // A provider watched by the build before now stands for other inputs.
  const auto earlier = earlierStamps_.find(origin);
  // If the build before recorded stamp 4 and the provider now has 6, this build is for new inputs;
  // a provider watched for the first time has no earlier stamp and changes nothing.
  if (earlier != earlierStamps_.end() && earlier->second != dependency.inputsStamp_) buildingForNewInputs_ = true;
}

void ElementBase::removeExternalListener() {
  --externalListeners_;
  if (!hasListeners()) container_.scheduleDisposeCheck(origin_);
}

void ElementBase::dispose() {
  if (disposed_) return;
  releaseCurrentBuild();
  disposed_ = true;
}

void ElementBase::disposeForShutdown() {
  if (disposed_) return;
  buildLifetime_.reset();
  releaseBuild();
  auto callbacks = std::exchange(disposeCallbacks_, {});
  for (auto& callback : callbacks) callback();
  ownedSubscriptions_.clear();
  // Unlike letGoOfDependencies, this touches no other element and schedules nothing in the
  // container.
  dependencies_.clear();
  dependents_.clear();
  disposed_ = true;
}

std::weak_ptr<const void> ElementBase::buildToken() const {
  return buildLifetime_ ? buildLifetime_->token() : std::weak_ptr<const void>();
}

void ElementBase::invalidateDependents() {
  // Iterates over a copy, because an invalidated dependent erases itself from dependents_ in
  // letGoOfDependencies.
  auto dependents = dependents_;
  for (ElementBase* dependent : dependents) {
    if (holdsAsyncValue())
      dependent->invalidate();
    else
      dependent->invalidateForNewInputs();
  }
}

void ElementBase::stateChanged() {
  // An AsyncValue keeps its stamp here, so arriving data counts as a refresh for dependents.
  if (!holdsAsyncValue()) inputsStamp_ = freshStamp();
}

void ElementBase::reportFailure(const std::exception_ptr& error) { container_.reportFailure(origin_, error); }

void ElementBase::reportUpdate() { container_.reportUpdate(origin_); }

}  // namespace vt
