/*
 * Sends a request for a new declaration to the declarations route, leaving the context widget
 * unused.
 */
#include "features/companies/presentation/pending_dialogs.h"

#include "features/declarations/declarations_module.h"
#include "navigation/app_router.h"

namespace vt {

void showNewDeclarationDialog(QWidget*, AppRouter& router) { router.goNamed(routes::declarations); }


}  // namespace vt
