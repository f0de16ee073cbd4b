#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vt {

class CancelToken;

namespace detail {
struct CancelCore {
  bool cancelled = false;
  std::uint64_t nextId = 0;
  std::map<std::uint64_t, std::function<void()>> hooks;
};
}  // namespace detail

// Says "nobody wants the result any more" to the operations started under
// its token. Cancelling twice, or with no operation listening, is harmless.
// UI thread only.
class CancelSource {
 public:
  CancelSource();
  CancelToken token() const;
  void cancel();
  bool isCancelled() const;

 private:
  std::shared_ptr<detail::CancelCore> core_;
};

// Ends what `onCancel` registered: the hook no longer runs.
class CancelRegistration {
 public:
  CancelRegistration() = default;
  CancelRegistration(const CancelRegistration&) = delete;
  CancelRegistration& operator=(const CancelRegistration&) = delete;
  CancelRegistration(CancelRegistration&& other) noexcept;
  CancelRegistration& operator=(CancelRegistration&& other) noexcept;
  ~CancelRegistration();

 private:
  friend class CancelToken;
  CancelRegistration(std::weak_ptr<detail::CancelCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  std::weak_ptr<detail::CancelCore> core_;
  std::uint64_t id_ = 0;
};

// The listening side of a CancelSource; an empty token is never cancelled.
class CancelToken {
 public:
  CancelToken() = default;
  bool isCancelled() const;
  // Runs `hook` once when the source is cancelled (at once when it already
  // is), unless the registration has ended first.
  [[nodiscard]] CancelRegistration onCancel(std::function<void()> hook) const;

 private:
  friend class CancelSource;
  explicit CancelToken(std::shared_ptr<detail::CancelCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::CancelCore> core_;
};

// While it lives, `current()` on this thread is its token: operations that
// can be abandoned (a read of the hosted backend) take the token that is
// current when they start. Coroutines start at once and run to their first
// wait, so a read started inside the scope, however deep, is tied to it.
class CancelScope {
 public:
  explicit CancelScope(CancelToken token);
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;
  ~CancelScope();

  static CancelToken current();

 private:
  CancelToken previous_;
};

}  // namespace vt
