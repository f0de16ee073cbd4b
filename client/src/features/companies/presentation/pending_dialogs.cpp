#include "features/companies/presentation/pending_dialogs.h"

#include "features/companies/domain/company.h"
#include "navigation/app_router.h"

namespace vt {

void showNewDeclarationDialog(QWidget*, AppRouter& router) { router.goNamed(AppRoute::declarations); }

void showClientAccessDialog(QWidget*, AppRouter& router, const Company& company) {
  router.goNamed(AppRoute::clientSettings, {{QStringLiteral("companyId"), company.id}});
}

void showNewClientWizard(QWidget*, AppRouter& router) { router.goNamed(QStringLiteral("companyNew")); }

}  // namespace vt
