#pragma once

#include <QString>
#include <optional>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"

namespace vt {

// The company every per-company screen shows: the one stored under
// "company_id" while it is still listed, else the first listed company, else
// none. Only `select` writes the preference.
class SelectedCompanyId : public Notifier<std::optional<QString>> {
 public:
  std::optional<QString> build() override;
  // Selects at once, then stores the choice.
  Future<void> select(QString companyId);
};

extern const NotifierProvider<SelectedCompanyId> selectedCompanyIdProvider;

// The listed company with the selected identifier, or none.
extern const Provider<std::optional<Company>> selectedCompanyProvider;

}  // namespace vt
