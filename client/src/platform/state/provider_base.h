#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace vt {

class ElementBase;
class ProviderContainer;

struct ProviderOptions {
  // Shown in logs; without it the provider's type name stands in.
  std::string name;
  // Kept for the life of the container instead of being disposed when
  // nobody listens.
  bool keepAlive = false;
};

// A provider is a global, immutable description of how to build one piece of
// state. The state itself lives in an element inside a ProviderContainer.
class ProviderBase {
 public:
  explicit ProviderBase(ProviderOptions options) : options_(std::move(options)) {}
  virtual ~ProviderBase() = default;
  ProviderBase(const ProviderBase&) = delete;
  ProviderBase& operator=(const ProviderBase&) = delete;
  ProviderBase(ProviderBase&&) = default;

  const std::string& name() const { return options_.name; }
  // The name, or the provider's type name when it has none.
  std::string displayName() const;
  bool keepAlive() const { return options_.keepAlive; }

  // The family this provider belongs to, or null.
  const void* familyKey() const { return familyKey_; }
  void setFamilyKey(const void* key) { familyKey_ = key; }

  // Builds the element that holds this provider's state; `origin` is the
  // provider the element stands for (different from this one for overrides).
  virtual std::unique_ptr<ElementBase> createElement(ProviderContainer& container,
                                                     const ProviderBase& origin) const = 0;

 private:
  ProviderOptions options_;
  const void* familyKey_ = nullptr;
};

// Replaces a provider (or every member of a family) inside one container.
struct Override {
  const void* key = nullptr;
  std::function<std::unique_ptr<ElementBase>(ProviderContainer&, const ProviderBase& origin)> makeElement;
};

// Told about the life of every provider in a container.
class ProviderObserver {
 public:
  virtual ~ProviderObserver() = default;
  virtual void didAddProvider(const ProviderBase&, ProviderContainer&) {}
  virtual void didUpdateProvider(const ProviderBase&, ProviderContainer&) {}
  virtual void didDisposeProvider(const ProviderBase&, ProviderContainer&) {}
  virtual void providerDidFail(const ProviderBase&, const std::exception_ptr&, ProviderContainer&) {}
};

}  // namespace vt
