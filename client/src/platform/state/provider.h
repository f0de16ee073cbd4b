#pragma once

#include <functional>
#include <memory>

#include "platform/state/basic_provider.h"
#include "platform/state/provider_container.h"

namespace vt {

template <class T>
class ProviderElement : public StateElement<T> {
 public:
  ProviderElement(ProviderContainer& container, const ProviderBase& origin, std::function<T(Ref&)> create)
      : StateElement<T>(container, origin), create_(std::move(create)) {}

 protected:
  void performBuild() override {
    try {
      this->setState(create_(this->ref()));
    } catch (...) {
      this->setError(std::current_exception());
    }
  }

 private:
  std::function<T(Ref&)> create_;
};

// A value computed from other providers, e.g. a repository for the selected
// backend. It is rebuilt when a provider it watches changes.
template <class T>
class Provider : public detail::BasicProvider<ProviderElement<T>, std::function<T(Ref&)>> {
 public:
  using State = T;
  using Element = ProviderElement<T>;
  using Create = std::function<T(Ref&)>;

  explicit Provider(Create create, ProviderOptions options = {})
      : detail::BasicProvider<Element, Create>(std::move(create), std::move(options)) {}

  Override overrideWithValue(T value) const {
    return this->overrideWith([value](Ref&) { return value; });
  }
};

}  // namespace vt
