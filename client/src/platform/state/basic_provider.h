#pragma once

#include <memory>

#include "platform/state/provider_base.h"

namespace vt::detail {

// What every provider kind shares: a function that builds the state, an
// element type that holds it, and overriding that function in a container.
template <class Element, class Create>
class BasicProvider : public ProviderBase {
 public:
  explicit BasicProvider(Create create, ProviderOptions options)
      : ProviderBase(std::move(options)), create_(std::move(create)) {}

  std::unique_ptr<ElementBase> createElement(ProviderContainer& container, const ProviderBase& origin) const override {
    return std::make_unique<Element>(container, origin, create_);
  }

  Override overrideWith(Create create) const {
    return {this, [create](ProviderContainer& container, const ProviderBase& origin) -> std::unique_ptr<ElementBase> {
              return std::make_unique<Element>(container, origin, create);
            }};
  }

 private:
  Create create_;
};

}  // namespace vt::detail
