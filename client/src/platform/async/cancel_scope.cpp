/*
 * Lets a source tell the operations under its tokens to stop. Source and tokens share one core
 * with the flag and the hooks, while registrations hold it weakly and do nothing once it is gone.
 * CancelScope passes a token down implicitly through a thread-local variable.
 */
#include "platform/async/cancel_scope.h"

#include <utility>

namespace vt {
namespace {

thread_local CancelToken currentToken;

}  // namespace

CancelSource::CancelSource() : core_(std::make_shared<detail::CancelCore>()) {}

CancelToken CancelSource::token() const { return CancelToken(core_); }

void CancelSource::cancel() {
  if (core_->cancelled) return;
  // Set before the hooks run, so that a hook registered by another hook runs at once and a nested
  // cancel returns.
  core_->cancelled = true;
  // A hook may end other registrations, so each is taken out before it runs.
  while (!core_->hooks.empty()) {
    auto hook = std::move(core_->hooks.begin()->second);
    core_->hooks.erase(core_->hooks.begin());
    hook();
  }
}

bool CancelSource::isCancelled() const { return core_->cancelled; }

CancelRegistration::CancelRegistration(CancelRegistration&& other) noexcept
    : core_(std::exchange(other.core_, {})), id_(other.id_) {}

CancelRegistration& CancelRegistration::operator=(CancelRegistration&& other) noexcept {
  if (this != &other) {
    if (auto core = core_.lock()) core->hooks.erase(id_);
    core_ = std::exchange(other.core_, {});
    id_ = other.id_;
  }
  return *this;
}

CancelRegistration::~CancelRegistration() {
  if (auto core = core_.lock()) core->hooks.erase(id_);
}

bool CancelToken::isCancelled() const { return core_ && core_->cancelled; }

CancelRegistration CancelToken::onCancel(std::function<void()> hook) const {
  if (!core_) return {};
  if (core_->cancelled) {
    hook();
    return {};
  }
  const std::uint64_t id = core_->nextId++;
  // Ids grow, so the map runs hooks in the order of registration: 0, then 1.
  core_->hooks.emplace(id, std::move(hook));
  return CancelRegistration(core_, id);
}

CancelScope::CancelScope(CancelToken token) : previous_(std::exchange(currentToken, std::move(token))) {}

// Scopes must end in reverse order of their start, or an outdated token becomes current.
CancelScope::~CancelScope() { currentToken = std::move(previous_); }

CancelToken CancelScope::current() { return currentToken; }

}  // namespace vt
