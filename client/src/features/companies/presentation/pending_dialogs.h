#pragma once

class QWidget;

namespace vt {

class AppRouter;

// Entry points of dialogs that other screens own. Until a dialog exists its
// entry point leads to the page that does the same work: the declarations
// page.
void showNewDeclarationDialog(QWidget* context, AppRouter& router);

}  // namespace vt
