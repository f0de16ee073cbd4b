#pragma once

#include <coroutine>
#include <utility>

#include "platform/async/lifetime.h"

namespace vt {

namespace detail {

// Hands its owner check to the awaiting coroutine's promise without
// suspending.
class OwnerBinding {
 public:
  explicit OwnerBinding(OwnerCheck alive) : alive_(std::move(alive)) {}

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> handle) {
    handle.promise().bindOwner(std::move(alive_));
    return false;
  }
  void await_resume() const noexcept {}

 private:
  OwnerCheck alive_;
};

}  // namespace detail

// Binds the running coroutine to `owner`, a QObject or an object with a
// Lifetime: from here on it never resumes after the owner is gone, and its
// future ends with Cancelled. For the coroutines whose owner is not their
// first by-reference argument, such as a lambda that captures `this`:
//
//   auto reload = [this]() -> Future<void> {
//     co_await ownedBy(*this);
//     Future<Json> read = fetch();
//     apply(co_await read);
//   };
template <class Owner>
detail::OwnerBinding ownedBy(Owner& owner) {
  detail::OwnerCheck alive = detail::ownerCheckOf(owner);
  static_assert(std::is_base_of_v<QObject, std::remove_cv_t<Owner>> || HasLifetime<std::remove_cv_t<Owner>>,
                "an owner is a QObject or carries a Lifetime");
  return detail::OwnerBinding(std::move(alive));
}

}  // namespace vt
