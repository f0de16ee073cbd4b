/*
 * Builds the one registry of feature modules that the rest of the program shares. Each feature's
 * add function fills it in the order listed, and callers get a shared pointer to the same finished
 * object. A new feature needs its header and its add call here.
 */
#include "app/app_modules.h"

#include "features/assets/assets_module.h"
#include "features/assistant/assistant_module.h"
#include "features/audit/audit_module.h"
#include "features/auth/auth_module.h"
#include "features/bank/bank_module.h"
#include "features/books/books_module.h"
#include "features/companies/companies_module.h"
#include "features/deadlines/deadlines_module.h"
#include "features/declarations/declarations_module.h"
#include "features/documents/documents_module.h"
#include "features/firm/firm_module.h"
#include "features/fiscal/fiscal_module.h"
#include "features/home/home_module.h"
#include "features/invoices/invoices_module.h"
#include "features/items/items_module.h"
#include "features/ledger/ledger_module.h"
#include "features/onboarding/onboarding_module.h"
#include "features/partners/partners_module.h"
#include "features/payroll/payroll_module.h"
#include "features/rent/rent_module.h"
#include "features/rentacar/rentacar_module.h"
#include "features/reports/reports_module.h"
#include "features/settings/settings_module.h"
#include "features/tools/tools_module.h"
#include "features/vat/vat_module.h"
#include "features/workspace/workspace_module.h"

namespace vt {

std::shared_ptr<const ModuleRegistry> appModules() {
  // A function-local static is initialised once, even when several threads make the first call
  // together. If an add function throws, nothing is kept and the next call builds the registry
  // afresh.
  static const std::shared_ptr<const ModuleRegistry> modules = [] {
    auto app = std::make_shared<ModuleRegistry>();
    addAuthModule(*app);
    addCompaniesModule(*app);
    addWorkspaceModule(*app);
    addOnboardingModule(*app);
    addLedgerModule(*app);
    addAuditModule(*app);
    addPartnersModule(*app);
    addItemsModule(*app);
    addInvoicesModule(*app);
    addBankModule(*app);
    addAssetsModule(*app);
    addPayrollModule(*app);
    addFiscalModule(*app);
    addRentacarModule(*app);
    addRentModule(*app);
    addVatModule(*app);
    addBooksModule(*app);
    addDeclarationsModule(*app);
    addFirmModule(*app);
    addReportsModule(*app);
    addHomeModule(*app);
    addDeadlinesModule(*app);
    addDocumentsModule(*app);
    addToolsModule(*app);
    addAssistantModule(*app);
    addSettingsModule(*app);
    // Handing the pointer over as const ends the filling: callers can read the registry but not
    // add to it.
    return std::shared_ptr<const ModuleRegistry>(std::move(app));
  }();
  return modules;
}

}  // namespace vt
