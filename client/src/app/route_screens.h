#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/invoices/domain/invoice_kind.h"
#include "navigation/route_table.h"

class QWidget;

namespace vt {

// The screens the routes build, one function each, taking the screen's own
// arguments. A screen that is not built yet is a PendingScreen here; when it
// lands, its function returns the real screen and nothing else changes.

// Outside the shell.
QWidget* signInScreen(const PageContext& page, const std::optional<QString>& email);
QWidget* forgotPasswordScreen(const PageContext& page, const std::optional<QString>& email);
QWidget* newPasswordScreen(const PageContext& page);
// With an address the page opens at its code step.
QWidget* signUpScreen(const PageContext& page, const std::optional<QString>& verifyEmail);
QWidget* welcomeScreen(const PageContext& page);
QWidget* applicationPendingScreen(const PageContext& page);
QWidget* invitationScreen(const PageContext& page, const QString& token);
QWidget* captureScreen(const PageContext& page, const QString& token, const QString& kind);
QWidget* installScreen(const PageContext& page);

// The staff console's two tabs.
QWidget* applicationsAdminTab(const PageContext& page);
QWidget* fiscalRequestsAdminTab(const PageContext& page);

// Inside the shell.
QWidget* companiesHomeScreen(const PageContext& page);
QWidget* firmDashboardScreen(const PageContext& page);
QWidget* dashboardScreen(const PageContext& page);
QWidget* declarationsScreen(const PageContext& page);
QWidget* booksScreen(const PageContext& page);
QWidget* analysisScreen(const PageContext& page);
QWidget* photoToExcelScreen(const PageContext& page);
QWidget* myBusinessScreen(const PageContext& page);
QWidget* importHubScreen(const PageContext& page);
QWidget* reportProblemScreen(const PageContext& page);
QWidget* invoicesScreen(const PageContext& page, InvoiceKind kind);
QWidget* invoiceEditorScreen(const PageContext& page, InvoiceKind kind, const std::optional<QString>& invoiceId,
                             bool proforma);
QWidget* invoiceDetailScreen(const PageContext& page, InvoiceKind kind, const QString& invoiceId);
QWidget* bankScreen(const PageContext& page);
QWidget* partnersScreen(const PageContext& page);
QWidget* itemsScreen(const PageContext& page);
QWidget* payrollScreen(const PageContext& page);
QWidget* assetsScreen(const PageContext& page);
QWidget* rentScreen(const PageContext& page);
QWidget* rentACarScreen(const PageContext& page);
QWidget* ledgerScreen(const PageContext& page);
QWidget* auditScreen(const PageContext& page);
QWidget* cardsScreen(const PageContext& page, const std::optional<QString>& tab, const std::optional<QString>& id);
QWidget* vatScreen(const PageContext& page);
// Asks for which client the page is wanted, then shows `child` for it.
QWidget* clientScopedPage(const PageContext& page, const QString& title, const QString& subtitle,
                          const std::function<QWidget*()>& child);
QWidget* reportsScreen(const PageContext& page);
QWidget* deadlinesScreen(const PageContext& page);
QWidget* clientPageScreen(const PageContext& page, const QString& companyId, bool books);
QWidget* clientSettingsScreen(const PageContext& page, const QString& companyId);
QWidget* fiscalScreen(const PageContext& page, const QString& companyId, bool embedded);
QWidget* documentsScreen(const PageContext& page);
QWidget* operationsScreen(const PageContext& page);
QWidget* accountMappingScreen(const PageContext& page);
QWidget* companiesScreen(const PageContext& page);
// `welcome`: a successful save marks the fresh sign-up and returns to the
// welcome page.
QWidget* companyEditorScreen(const PageContext& page, const std::optional<QString>& companyId, bool welcome);
QWidget* settingsScreen(const PageContext& page);

}  // namespace vt
