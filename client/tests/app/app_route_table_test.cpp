/*
 * Checks the program's route table by driving a real router and page host and looking at the page
 * that results. The fixture joins preferences, provider container, router and view, and its open
 * helper goes to an address and returns the page shown. The tests cover matching addresses, names
 * and paths, menu and tab targets, encoding, the not-found page, the lifetime of pages and the
 * shell frame, and pages that wait for a client. Pages are recognised by object name and, where
 * they carry it, by a property listing their arguments.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/app_modules.h"
#include "app/app_route_table.h"
#include "features/ledger/ledger_module.h"
#include "features/rentacar/rentacar_module.h"
#include "features/workspace/workspace_menus.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// The program's route table under a router without a redirect, shown by a
// page host.
class AppRouteTableTest : public ::testing::Test {
 protected:
  // The order of these members matters: the container takes the store from preferences, and the
  // view takes both container and router. They are destroyed in reverse, so the view goes before
  // what it refers to.
  test::TemporaryPreferences preferences;
  ProviderContainer container{std::vector<Override>{sharedPreferencesProvider.overrideWithValue(preferences.store())}};
  AppRouter router{appRouteTable(), QStringLiteral("/")};
  RouterView view{container, router};

  // The page is read straight after go, so the tests rely on the view following the router without
  // an event loop turn.
  QWidget* open(const QString& location) {
    router.go(location);
    return view.currentPage();
  }
};

// Walks a table of addresses and compares the matched route's name, the page's object name and the
// arguments the page received.
TEST_F(AppRouteTableTest, LocationsOpenTheirScreensWithPathAndQueryArguments) {
  struct Case {
    const char* location;
    const char* route;
    const char* screen;
    // Written as "name=value" pairs joined by "; " and compared as one string, so the order and
    // the empty values count too.
    const char* arguments;
  };
  // The cases pin down several choices. "/sales/new" opens the editor rather than a detail page
  // for an invoice called "new". Only proforma=1 sets the flag, as proforma=true leaves it false.
  // A capture without a kind gets "stamp". "/sales/" matches like "/sales". In "/ftesa/a%20b%2Fc"
  // the encoded slash stays inside the token, which arrives as "a b/c", so the address is split
  // before it is decoded.
  const Case cases[] = {
      {"/sales/new?proforma=1", "saleNew", "InvoiceEditorScreen", "kind=sale; invoiceId=; proforma=true"},
      {"/sales/new", "saleNew", "InvoiceEditorScreen", "kind=sale; invoiceId=; proforma=false"},
      {"/sales/new?proforma=true", "saleNew", "InvoiceEditorScreen", "kind=sale; invoiceId=; proforma=false"},
      {"/sales/s1", "saleDetail", "InvoiceDetailScreen", "kind=sale; invoiceId=s1"},
      {"/purchases/abc/edit", "purchaseDetailEdit", "InvoiceEditorScreen", "kind=purchase; invoiceId=abc; proforma=false"},
      {"/purchases", "purchases", "InvoicesScreen", "kind=purchase"},
      {"/companies/new?from=welcome", "companyNew", "CompanyEditorScreen", "companyId=; welcome=true"},
      {"/companies/new?from=home", "companyNew", "CompanyEditorScreen", "companyId=; welcome=false"},
      {"/companies/x", "companyEdit", "CompanyEditorScreen", "companyId=x; welcome=false"},
      {"/companies/x/fiscal", "companyFiscal", "FiscalScreen", "companyId=x; embedded=false"},
      {"/klientet/c1", "clientPage", "ClientPageScreen", "companyId=c1; books=false"},
      {"/klientet/c1/librat", "clientBooks", "ClientPageScreen", "companyId=c1; books=true"},
      {"/klientet/c1/fiskalizimi", "clientFiscal", "FiscalScreen", "companyId=c1; embedded=true"},
      {"/klientet/c1/cilesimet", "clientSettings", "ClientSettingsScreen", "companyId=c1"},
      {"/klientet/c1/kontimi", "clientAccountMapping", "AccountMappingScreen", ""},
      {"/capture/t1", "capture", "CaptureScreen", "token=t1; kind=stamp"},
      {"/capture/t1?kind=signature", "capture", "CaptureScreen", "token=t1; kind=signature"},
      {"/ftesa/a%20b%2Fc", "invitation", "InvitationScreen", "token=a b/c"},
      {"/sign-in?email=ana%40firma.com", "signIn", "SignInScreen", "email=ana@firma.com"},
      {"/harrova", "forgotPassword", "ForgotPasswordScreen", "email="},
      {"/sign-up?verify=ana@firma.com", "signUp", "SignUpScreen", "verify=ana@firma.com"},
      {"/kartelat?tab=item&id=i1", "cards", "CardsScreen", "tab=item; id=i1"},
      {"/sales/", "sales", "InvoicesScreen", "kind=sale"},
      {"/", "home", "CompaniesHomeScreen", ""},
      {"/administrimi", "staffConsole", "StaffConsoleScreen", ""},
      {"/settings", "settings", "SettingsScreen", ""},
      {"/instalo", "install", "InstallScreen", ""},
      {"/raporto", "report", "ReportProblemScreen", ""},
  };
  for (const Case& each : cases) {
    QWidget* page = open(QString::fromUtf8(each.location));
    // An assertion rather than an expectation, because the match is dereferenced on the next line;
    // a failure here ends the whole test, whereas a failed expectation lets the remaining cases
    // run.
    ASSERT_TRUE(router.match()) << each.location;
    EXPECT_EQ(router.match()->name, each.route) << each.location;
    ASSERT_TRUE(page) << each.location;
    EXPECT_EQ(page->objectName(), each.screen) << each.location;
    // The arguments are compared only for a page that carries the property.
    if (page->property("screenArguments").isValid()) {
      EXPECT_EQ(page->property("screenArguments").toString(), each.arguments) << each.location;
    }
  }
}

// Looks each name up in the table without opening a page, so a route that is renamed or moved
// shows up here with its name in the message.
TEST_F(AppRouteTableTest, EveryNamedRouteKeepsItsNameAndPath) {
  // The names other parts navigate by, each at its full path, whichever
  // module adds it.
  const std::pair<const char*, const char*> named[] = {
      {"home", "/"},
      {"officeBoard", "/zyra"},
      {"client", "/klienti"},
      {"declarations", "/deklarimet"},
      {"books", "/librat-atk"},
      {"analysis", "/analiza"},
      {"photoToExcel", "/foto-ne-excel"},
      {"importHub", "/importo"},
      {"report", "/raporto"},
      {"sales", "/sales"},
      {"saleNew", "/sales/new"},
      {"saleDetail", "/sales/:invoiceId"},
      {"saleDetailEdit", "/sales/:invoiceId/edit"},
      {"purchases", "/purchases"},
      {"purchaseNew", "/purchases/new"},
      {"purchaseDetail", "/purchases/:invoiceId"},
      {"purchaseDetailEdit", "/purchases/:invoiceId/edit"},
      {"bank", "/bank"},
      {"partners", "/partners"},
      {"items", "/items"},
      {"payroll", "/payroll"},
      {"assets", "/assets"},
      {"rent", "/rent"},
      {"rentACar", "/rent-a-car"},
      {"ledger", "/ledger"},
      {"audit", "/auditimi"},
      {"cards", "/kartelat"},
      {"vat", "/vat"},
      {"officeStatements", "/pasqyrat-financiare"},
      {"officeDepreciation", "/zhvleresimi"},
      {"reports", "/reports"},
      {"deadlines", "/deadlines"},
      {"clientPage", "/klientet/:companyId"},
      {"clientBooks", "/klientet/:companyId/librat"},
      {"clientSettings", "/klientet/:companyId/cilesimet"},
      {"clientFiscal", "/klientet/:companyId/fiskalizimi"},
      {"clientDocuments", "/klientet/:companyId/dokumentet"},
      {"clientOperations", "/klientet/:companyId/veprimet"},
      {"clientAccountMapping", "/klientet/:companyId/kontimi"},
      {"companies", "/companies"},
      {"companyNew", "/companies/new"},
      {"companyEdit", "/companies/:companyId"},
      {"companyFiscal", "/companies/:companyId/fiscal"},
      {"settings", "/settings"},
      {"install", "/instalo"},
      {"staffConsole", "/administrimi"},
      {"myBusiness", "/biznesi-im"},
      {"signIn", "/sign-in"},
      {"forgotPassword", "/harrova"},
      {"newPassword", "/fjalekalimi"},
      {"signUp", "/sign-up"},
      {"welcome", "/welcome"},
      {"applicationPending", "/aplikimi"},
      {"invitation", "/ftesa/:token"},
      {"capture", "/capture/:token"},
  };
  for (const auto& [name, fullPath] : named)
    EXPECT_EQ(router.routes().fullPathOf(QString::fromLatin1(name)), QString::fromLatin1(fullPath)) << name;
  // The names declared with the features are the table's.
  EXPECT_EQ(router.routes().fullPathOf(routes::rentACar.nameText()), routes::rentACar.pathText());
  // Here the constants declared with two features are compared with the table, so both name and
  // path must agree with what was registered.
  EXPECT_EQ(router.routes().fullPathOf(routes::clientAccountMapping.nameText()), routes::clientAccountMapping.pathText());
}

// Guards against entries that lead nowhere: the lists are gathered from the modules, so an entry a
// module adds is checked without a change here.
TEST_F(AppRouteTableTest, EveryMenuEntryAndClientTabLeadsToARouteOfTheTable) {
  for (const MenuEntry& entry : *appModules()->list<MenuEntry>()) {
    // An entry may have no route, and is then passed over.
    if (entry.route) {
      EXPECT_TRUE(router.routes().fullPathOf(entry.route->nameText())) << entry.label.en;
    }
  }
  for (const ClientTabEntry& tab : *appModules()->list<ClientTabEntry>()) {
    // Tabs of kind app are skipped; for the others the target's route name must be in the table.
    if (tab.target.kind != TabTarget::Kind::app) {
      EXPECT_TRUE(router.routes().fullPathOf(tab.target.route.nameText())) << tab.label.en;
    }
  }
}

TEST_F(AppRouteTableTest, NavigatesByNameWithEncodedParameters) {
  // A round trip: the space is written as %20 in the location and comes back as a space from
  // param.
  router.goNamed(QStringLiteral("saleDetailEdit"), {{QStringLiteral("invoiceId"), QStringLiteral("a b")}});
  EXPECT_EQ(router.location(), "/sales/a%20b/edit");
  EXPECT_EQ(router.match()->param(QStringLiteral("invoiceId")), "a b");
  router.goNamed(routes::clientSettings, {{QStringLiteral("companyId"), QStringLiteral("c1")}});
  EXPECT_EQ(router.location(), "/klientet/c1/cilesimet");
  // The ampersand must be encoded on the way into the address. Left bare it would end the value,
  // and the email would read back as "a".
  router.goNamed(QStringLiteral("signIn"), {}, {{QStringLiteral("email"), QStringLiteral("a&b@x.com")}});
  EXPECT_EQ(router.match()->query(QStringLiteral("email")), QStringLiteral("a&b@x.com"));
  EXPECT_THROW(router.goNamed(QStringLiteral("nowhere")), std::invalid_argument);
  // The path "/klientet/:companyId" needs a companyId, and none is given, so a known name throws
  // as well.
  EXPECT_THROW(router.goNamed(routes::clientPage), std::invalid_argument);
}

TEST_F(AppRouteTableTest, UnmatchedAddressesShowTheNotFoundPageWhoseButtonLeadsHome) {
  // Four ways to miss: an unknown path, a segment too many after "edit", a prefix that exists only
  // with an id behind it, and a capital letter, since "/sales" itself does match.
  for (const char* location : {"/nowhere", "/sales/s1/edit/more", "/klientet", "/Sales"}) {
    QWidget* page = open(QString::fromUtf8(location));
    EXPECT_FALSE(router.match()) << location;
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), "NotFoundScreen") << location;
  }
  // The not-found page stands outside the shell, so there is no frame while it shows.
  EXPECT_EQ(view.shellFrame(), nullptr);
  auto* back = view.currentPage()->findChild<QPushButton*>(QStringLiteral("notFoundBack"));
  ASSERT_TRUE(back);
  // The expected text is the Albanian one, as no language has been chosen in this test.
  EXPECT_EQ(back->text(), "Kthehu te paneli");
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(router.location(), "/");
  EXPECT_EQ(view.currentPage()->objectName(), "CompaniesHomeScreen");
}

// Follows pages through a series of addresses, using pointers that turn null when their widget is
// deleted.
TEST_F(AppRouteTableTest, PagesAreKeptOnlyWhileTheLocationStaysAndTheShellFramesOnlyItsRoutes) {
  QPointer<QWidget> editor = open(QStringLiteral("/sales/new?proforma=1"));
  ShellFrame* shell = view.shellFrame();
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->page(), editor.data());
  // Opening the same address, query included, gives back the same widget, so what was entered on
  // the page is not lost.
  EXPECT_EQ(open(QStringLiteral("/sales/new?proforma=1")), editor.data());

  // Another query is a fresh page with its own arguments: another tab of
  // the cards, say.
  QPointer<QWidget> partnerCard = open(QStringLiteral("/kartelat?tab=partner&id=p1"));
  QPointer<QWidget> itemCard = open(QStringLiteral("/kartelat?tab=item&id=i1"));
  EXPECT_NE(partnerCard.data(), itemCard.data());
  EXPECT_EQ(view.shellFrame(), shell);  // the frame stays between its pages
  // Replaced pages are deleted later rather than at once. No event loop runs here, so the pending
  // deletions are carried out by hand before the pointers are checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
  EXPECT_TRUE(partnerCard.isNull());

  // Sign-in has no shell around it: the frame is gone and the page itself is the view's current
  // widget.
  QWidget* signIn = open(QStringLiteral("/sign-in"));
  EXPECT_EQ(view.shellFrame(), nullptr);
  EXPECT_EQ(view.currentWidget(), signIn);
}

TEST_F(AppRouteTableTest, OfficePagesForAClientCarryTheirTextsAndAskForTheClientFirst) {
  // Collects the text of each label below the page at any depth, so the checks do not depend on
  // how the page is built.
  const auto texts = [](const QWidget* page) {
    QStringList shown;
    for (const QLabel* label : page->findChildren<QLabel*>()) shown << label->text();
    return shown;
  };
  QWidget* page = open(QStringLiteral("/pasqyrat-financiare"));
  // The route opens a wrapper, not the report page itself, which is why the inner page is searched
  // for by name below.
  EXPECT_EQ(page->objectName(), "ClientScopedPage");
  EXPECT_TRUE(texts(page).contains("Pasqyrat Financiare"));
  EXPECT_TRUE(texts(page).contains("Bilanci, të ardhurat, rrjedha e parasë dhe ekuiteti"));
  // The wrapped page waits for a client to be picked.
  EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("ReportsScreen")));
  // The texts follow a change of language at once.
  waitFor(container.notifier(localeControllerProvider).set(QStringLiteral("en")));
  drainEvents();
  // The page is the same object as before and was not opened again, so its existing labels must
  // have changed their text.
  EXPECT_TRUE(texts(page).contains("Financial statements")) << texts(page).join(" | ").toStdString();
  // Back to Albanian, because the next page is checked against its Albanian title.
  waitFor(container.notifier(localeControllerProvider).set(QStringLiteral("sq")));
  page = open(QStringLiteral("/zhvleresimi"));
  EXPECT_TRUE(texts(page).contains("Zhvlerësimi"));
}

}  // namespace
}  // namespace vt
