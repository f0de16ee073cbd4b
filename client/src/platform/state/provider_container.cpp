#include "platform/state/provider_container.h"

#include <algorithm>

#include "platform/async/ui_thread.h"

namespace vt {

ProviderContainer::ProviderContainer(std::vector<Override> overrides,
                                     std::vector<std::shared_ptr<ProviderObserver>> observers)
    : observers_(std::move(observers)) {
  for (auto& override : overrides) overrides_[override.key] = std::move(override);
}

ProviderContainer::~ProviderContainer() {
  shuttingDown_ = true;
  for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
    auto found = elements_.find(*it);
    if (found != elements_.end()) found->second->disposeForShutdown();
  }
  elements_.clear();
}

ElementBase& ProviderContainer::elementFor(const ProviderBase& provider) {
  auto found = elements_.find(&provider);
  if (found != elements_.end()) {
    found->second->ensureBuilt();
    return *found->second;
  }
  std::unique_ptr<ElementBase> element;
  auto override = overrides_.find(&provider);
  if (override == overrides_.end() && provider.familyKey()) override = overrides_.find(provider.familyKey());
  element = override != overrides_.end() ? override->second.makeElement(*this, provider)
                                         : provider.createElement(*this, provider);
  ElementBase& created = *element;
  elements_.emplace(&provider, std::move(element));
  creationOrder_.push_back(&provider);
  try {
    created.ensureBuilt();
  } catch (...) {
    elements_.erase(&provider);
    std::erase(creationOrder_, &provider);
    throw;
  }
  for (auto& observer : observers_) observer->didAddProvider(provider, *this);
  return created;
}

void ProviderContainer::invalidate(const ProviderBase& provider) {
  auto found = elements_.find(&provider);
  if (found != elements_.end()) found->second->invalidate();
}

void ProviderContainer::scheduleRebuild(const ProviderBase& provider) {
  if (shuttingDown_) return;
  pendingRebuilds_.push_back(&provider);
  scheduleFlush();
}

void ProviderContainer::scheduleDisposeCheck(const ProviderBase& provider) {
  if (shuttingDown_) return;
  pendingDisposeChecks_.push_back(&provider);
  scheduleFlush();
}

void ProviderContainer::scheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  postToUiThread([this, alive = lifetime_.token()] {
    if (!alive.expired()) flush();
  });
}

void ProviderContainer::flush() {
  flushScheduled_ = false;
  // Rebuild first: a rebuilt provider may watch again what would otherwise
  // look unused.
  while (!pendingRebuilds_.empty() || !pendingDisposeChecks_.empty()) {
    while (!pendingRebuilds_.empty()) {
      const ProviderBase* provider = pendingRebuilds_.front();
      pendingRebuilds_.erase(pendingRebuilds_.begin());
      auto found = elements_.find(provider);
      if (found == elements_.end()) continue;
      ElementBase& element = *found->second;
      if (element.isDirty() && element.hasListeners()) element.ensureBuilt();
    }
    if (!pendingDisposeChecks_.empty()) {
      const ProviderBase* provider = pendingDisposeChecks_.front();
      pendingDisposeChecks_.erase(pendingDisposeChecks_.begin());
      disposeIfUnused(*provider);
    }
  }
}

void ProviderContainer::disposeIfUnused(const ProviderBase& provider) {
  auto found = elements_.find(&provider);
  if (found == elements_.end()) return;
  ElementBase& element = *found->second;
  if (element.keepsAlive() || element.hasListeners()) return;
  element.dispose();
  std::unique_ptr<ElementBase> disposed = std::move(found->second);
  elements_.erase(found);
  std::erase(creationOrder_, &provider);
  for (auto& observer : observers_) observer->didDisposeProvider(provider, *this);
}

void ProviderContainer::reportFailure(const ProviderBase& provider, const std::exception_ptr& error) {
  for (auto& observer : observers_) observer->providerDidFail(provider, error, *this);
}

void ProviderContainer::reportUpdate(const ProviderBase& provider) {
  for (auto& observer : observers_) observer->didUpdateProvider(provider, *this);
}

}  // namespace vt
