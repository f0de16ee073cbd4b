#pragma once

#include <QObject>
#include <QPointer>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace vt {

// Marks the life of a non-Qt object (a notifier, a provider's ref) so that
// coroutines it started can tell whether it still exists. Copying the owner
// gives the copy a life of its own.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) : alive_(std::make_shared<char>()) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<const void> token() const { return alive_; }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

template <class T>
concept HasLifetime = requires(const T& owner) {
  { owner.lifetimeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
};

namespace detail {

// A test of whether the owner of a coroutine still exists: the first argument
// passed by reference (for a member function, the object itself) that is a
// QObject or carries a Lifetime. Pointers are not owners.
using OwnerCheck = std::function<bool()>;

template <class Arg>
OwnerCheck ownerCheckOf(Arg& argument) {
  using Plain = std::remove_cvref_t<Arg>;
  if constexpr (std::is_base_of_v<QObject, Plain>) {
    QPointer<const QObject> guard(&argument);
    return [guard] { return !guard.isNull(); };
  } else if constexpr (HasLifetime<Plain>) {
    std::weak_ptr<const void> token = argument.lifetimeToken();
    return [token] { return !token.expired(); };
  } else {
    return {};
  }
}

template <class... Args>
OwnerCheck findOwner(Args&... arguments) {
  OwnerCheck found;
  ((found ? void() : void(found = ownerCheckOf(arguments))), ...);
  return found;
}

}  // namespace detail
}  // namespace vt
