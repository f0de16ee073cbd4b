/*
 * Builds the widget for each route behind plain functions, so that callers need no screen class.
 * Sign-in, forgotten password, new password, sign-up, the companies home and the client-scoped
 * page have widgets of their own; the other functions go through pending(), which makes a
 * PendingScreen from a screen name and its arguments as text. No function passes a parent to the
 * widget it creates, so the caller has to take ownership of the result.
 */
#include "app/route_screens.h"

#include <QLabel>
#include <QVBoxLayout>

#include "features/auth/presentation/forgot_password_screen.h"
#include "features/auth/presentation/new_password_screen.h"
#include "features/auth/presentation/sign_in_screen.h"
#include "features/auth/presentation/sign_up_screen.h"
#include "features/companies/presentation/client_scoped_page.h"
#include "features/companies/presentation/companies_home_screen.h"
#include "navigation/app_router.h"
#include "navigation/pending_screen.h"

namespace vt {

namespace {

// Only the container is handed on, not the router. `screen` must be plain Latin-1 text, as the
// literals below are. A function gets a real screen by replacing its call to this one, and its
// signature can stay as it is.
QWidget* pending(const PageContext& page, const char* screen, const ScreenArguments& arguments = {}) {
  return new PendingScreen(page.container, QString::fromLatin1(screen), arguments);
}

// None and an empty text become the same "", so a PendingScreen cannot tell them apart. The
// screens with their own widgets receive the optional itself and can.
QString optionalText(const std::optional<QString>& value) { return value.value_or(QString()); }
// Spelled out because the arguments of a PendingScreen are given as text.
QString flagText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// `email` is passed on as an optional, so the screen can tell a missing address from an empty one.
QWidget* signInScreen(const PageContext& page, const std::optional<QString>& email) {
  return new SignInScreen(page.container, page.router, email);
}
QWidget* forgotPasswordScreen(const PageContext& page, const std::optional<QString>& email) {
  return new ForgotPasswordScreen(page.container, page.router, email);
}
QWidget* newPasswordScreen(const PageContext& page) { return new NewPasswordScreen(page.container, page.router); }
// `verifyEmail` reaches the screen unchanged, none included.
QWidget* signUpScreen(const PageContext& page, const std::optional<QString>& verifyEmail) {
  return new SignUpScreen(page.container, page.router, verifyEmail);
}
QWidget* welcomeScreen(const PageContext& page) { return pending(page, "WelcomeScreen"); }
QWidget* applicationPendingScreen(const PageContext& page) { return pending(page, "ApplicationPendingScreen"); }
// The token is required and goes on as given; nothing here checks its form or whether it is empty.
QWidget* invitationScreen(const PageContext& page, const QString& token) {
  return pending(page, "InvitationScreen", {{"token", token}});
}
// `kind` is free text here, unlike the InvoiceKind of the invoice screens, so an unexpected value
// passes through unchanged.
QWidget* captureScreen(const PageContext& page, const QString& token, const QString& kind) {
  return pending(page, "CaptureScreen", {{"token", token}, {"kind", kind}});
}
QWidget* installScreen(const PageContext& page) { return pending(page, "InstallScreen"); }

QWidget* applicationsAdminTab(const PageContext& page) { return pending(page, "ApplicationsAdminTab"); }
QWidget* fiscalRequestsAdminTab(const PageContext& page) { return pending(page, "FiscalRequestsAdminTab"); }

// Takes the router as well as the container, unlike its neighbours that go through pending().
QWidget* companiesHomeScreen(const PageContext& page) { return new CompaniesHomeScreen(page.container, page.router); }
QWidget* firmDashboardScreen(const PageContext& page) { return pending(page, "FirmDashboardScreen"); }
QWidget* dashboardScreen(const PageContext& page) { return pending(page, "DashboardScreen"); }
QWidget* declarationsScreen(const PageContext& page) { return pending(page, "DeclarationsScreen"); }
QWidget* booksScreen(const PageContext& page) { return pending(page, "BooksScreen"); }
QWidget* analysisScreen(const PageContext& page) { return pending(page, "AnalysisScreen"); }
QWidget* photoToExcelScreen(const PageContext& page) { return pending(page, "PhotoToExcelScreen"); }
QWidget* myBusinessScreen(const PageContext& page) { return pending(page, "MyBusinessScreen"); }
QWidget* importHubScreen(const PageContext& page) { return pending(page, "ImportHubScreen"); }
QWidget* reportProblemScreen(const PageContext& page) { return pending(page, "ReportProblemScreen"); }
// One screen name serves each InvoiceKind, and the "kind" argument tells them apart by the text
// from toName.
QWidget* invoicesScreen(const PageContext& page, InvoiceKind kind) {
  return pending(page, "InvoicesScreen", {{"kind", toName(kind)}});
}
QWidget* invoiceEditorScreen(const PageContext& page, InvoiceKind kind, const std::optional<QString>& invoiceId,
                             bool proforma) {
  // An editor opened without an invoice and with proforma set gets invoiceId "" and proforma
  // "true". The empty id is the only sign that no invoice was named.
  return pending(page, "InvoiceEditorScreen",
                 {{"kind", toName(kind)}, {"invoiceId", optionalText(invoiceId)}, {"proforma", flagText(proforma)}});
}
// The id is a plain string here, not an optional as in the editor: a detail page needs an invoice
// to show.
QWidget* invoiceDetailScreen(const PageContext& page, InvoiceKind kind, const QString& invoiceId) {
  return pending(page, "InvoiceDetailScreen", {{"kind", toName(kind)}, {"invoiceId", invoiceId}});
}
QWidget* bankScreen(const PageContext& page) { return pending(page, "BankScreen"); }
QWidget* partnersScreen(const PageContext& page) { return pending(page, "PartnersScreen"); }
QWidget* itemsScreen(const PageContext& page) { return pending(page, "ItemsScreen"); }
QWidget* payrollScreen(const PageContext& page) { return pending(page, "PayrollScreen"); }
QWidget* assetsScreen(const PageContext& page) { return pending(page, "AssetsScreen"); }
QWidget* rentScreen(const PageContext& page) { return pending(page, "RentScreen"); }
QWidget* rentACarScreen(const PageContext& page) { return pending(page, "RentACarScreen"); }
QWidget* ledgerScreen(const PageContext& page) { return pending(page, "LedgerScreen"); }
QWidget* auditScreen(const PageContext& page) { return pending(page, "AuditScreen"); }
// The two values are independent: no tab with the id "7" gives tab "" and id "7".
QWidget* cardsScreen(const PageContext& page, const std::optional<QString>& tab, const std::optional<QString>& id) {
  return pending(page, "CardsScreen", {{"tab", optionalText(tab)}, {"id", optionalText(id)}});
}
QWidget* vatScreen(const PageContext& page) { return pending(page, "VatScreen"); }

QWidget* clientScopedPage(const PageContext& page, const QString& title, const QString& subtitle,
                          const std::function<QWidget*()>& child) {
  // `child` is handed over as a function and not called here, so this function builds no inner
  // widget itself. Whatever `child` captures must stay valid for as long as the page may call it.
  return new ClientScopedPage(page.container, title, subtitle, child);
}

QWidget* reportsScreen(const PageContext& page) { return pending(page, "ReportsScreen"); }
QWidget* deadlinesScreen(const PageContext& page) { return pending(page, "DeadlinesScreen"); }
// `companyId` is required, and `books` travels as "true" or "false" beside it.
QWidget* clientPageScreen(const PageContext& page, const QString& companyId, bool books) {
  return pending(page, "ClientPageScreen", {{"companyId", companyId}, {"books", flagText(books)}});
}
QWidget* clientSettingsScreen(const PageContext& page, const QString& companyId) {
  return pending(page, "ClientSettingsScreen", {{"companyId", companyId}});
}
// Both values are always present in the arguments; `embedded` is passed as text and changes
// nothing in how the widget is built here.
QWidget* fiscalScreen(const PageContext& page, const QString& companyId, bool embedded) {
  return pending(page, "FiscalScreen", {{"companyId", companyId}, {"embedded", flagText(embedded)}});
}
QWidget* documentsScreen(const PageContext& page) { return pending(page, "DocumentsScreen"); }
QWidget* operationsScreen(const PageContext& page) { return pending(page, "OperationsScreen"); }
QWidget* accountMappingScreen(const PageContext& page) { return pending(page, "AccountMappingScreen"); }
QWidget* companiesScreen(const PageContext& page) { return pending(page, "CompaniesScreen"); }
// Without a company the screen gets companyId "", so an empty id and a missing one look the same
// to it. `welcome` is a separate flag and is not derived from the missing id.
QWidget* companyEditorScreen(const PageContext& page, const std::optional<QString>& companyId, bool welcome) {
  return pending(page, "CompanyEditorScreen", {{"companyId", optionalText(companyId)}, {"welcome", flagText(welcome)}});
}
QWidget* settingsScreen(const PageContext& page) { return pending(page, "SettingsScreen"); }

}  // namespace vt
