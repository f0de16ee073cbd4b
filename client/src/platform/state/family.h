#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/state/provider_base.h"

namespace vt {

// One provider per argument, e.g. the invoices of one company:
//   Family<StreamProvider<Invoices>, QString> invoicesProvider(
//       [](const QString& companyId) { return StreamProvider<Invoices>(...); });
//   ref.watch(invoicesProvider(companyId));
// The same argument always gives the same provider.
template <class P, class Arg>
class Family {
 public:
  using Factory = std::function<P(const Arg&)>;

  explicit Family(Factory factory) : factory_(std::move(factory)) {}
  Family(const Family&) = delete;
  Family& operator=(const Family&) = delete;

  const P& operator()(const Arg& argument) const {
    auto found = members_.find(argument);
    if (found != members_.end()) return *found->second;
    auto member = std::make_unique<P>(factory_(argument));
    member->setFamilyKey(this);
    const P& result = *member;
    arguments_.emplace(&result, argument);
    members_.emplace(argument, std::move(member));
    return result;
  }

  // Replaces every member in one container by what `factory` makes for its
  // argument.
  Override overrideWith(Factory factory) const {
    return {this, [this, factory](ProviderContainer& container, const ProviderBase& origin) {
              const P replacement = factory(arguments_.at(&origin));
              return replacement.createElement(container, origin);
            }};
  }

 private:
  Factory factory_;
  mutable std::map<Arg, std::unique_ptr<P>> members_;
  mutable std::map<const ProviderBase*, Arg> arguments_;
};

}  // namespace vt
