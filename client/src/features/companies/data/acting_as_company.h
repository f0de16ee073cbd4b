#pragma once

#include <QString>
#include <optional>

#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"

namespace vt {

// The client company an office user looks at through its owner's view, or
// none. Nobody acts as a business when the program starts.
class ActingAsCompany : public Notifier<std::optional<QString>> {
 public:
  std::optional<QString> build() override { return std::nullopt; }
  void enter(const QString& companyId) { setState(companyId); }
  void leave() { setState(std::nullopt); }
};

extern const NotifierProvider<ActingAsCompany> actingAsCompanyProvider;

// The company the shell shows in the owner's view: an owner's own company,
// else the one acted as; none puts the shell into the office view.
extern const Provider<std::optional<QString>> ownerCompanyIdProvider;

}  // namespace vt
