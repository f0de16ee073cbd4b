#include "features/companies/presentation/pending_dialogs.h"

#include "features/companies/companies_module.h"
#include "features/companies/domain/company.h"
#include "features/declarations/declarations_module.h"
#include "navigation/app_router.h"

namespace vt {

void showNewDeclarationDialog(QWidget*, AppRouter& router) { router.goNamed(routes::declarations); }

void showClientAccessDialog(QWidget*, AppRouter& router, const Company& company) {
  router.goNamed(routes::clientSettings, {{QStringLiteral("companyId"), company.id}});
}

void showNewClientWizard(QWidget*, AppRouter& router) { router.goNamed(routes::companyNew); }

}  // namespace vt
