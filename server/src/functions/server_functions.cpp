/*
 * Fills the registry by calling one register function per group. A group is served only once its
 * call stands here, and a name already taken by an earlier group makes add throw std::logic_error,
 * which ends the filling at that point.
 */
#include "functions/access_functions.h"
#include "functions/assistant_functions.h"
#include "functions/account_functions.h"
#include "functions/application_functions.h"
#include "functions/capture_functions.h"
#include "functions/contact_functions.h"
#include "functions/fiscal_functions.h"
#include "functions/invoice_functions.h"
#include "functions/invoice_reading_functions.h"
#include "functions/function_registry.h"

namespace vts {

// One line per group of functions.
void registerServerFunctions(FunctionRegistry& registry) {
  registerAccountFunctions(registry);
  registerApplicationFunctions(registry);
  registerAccessFunctions(registry);
  registerFiscalFunctions(registry);
  registerInvoiceFunctions(registry);
  registerInvoiceReadingFunctions(registry);
  registerCaptureFunctions(registry);
  registerContactFunctions(registry);
  registerAssistantFunctions(registry);
}

}  // namespace vts
