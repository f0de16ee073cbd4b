#pragma once

class QWidget;

namespace vt {

class AppRouter;
struct Company;

// Entry points of dialogs that other screens own. Until a dialog exists its
// entry point leads to the page that does the same work: the declarations
// page, the client's settings and the company editor.
void showNewDeclarationDialog(QWidget* context, AppRouter& router);
void showClientAccessDialog(QWidget* context, AppRouter& router, const Company& company);
void showNewClientWizard(QWidget* context, AppRouter& router);

}  // namespace vt
