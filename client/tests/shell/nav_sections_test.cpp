/*
 * Pins down the side menus AppShell builds: which entries appear, in what order and under which
 * titles, which entry is active for a location, and what opening one does. The menus come from the
 * program's real module registry and the English texts, so adding, renaming or moving an entry in
 * a module shows up here as a changed list. labels() and titles() flatten the sections into string
 * lists for comparison.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include "app/app_modules.h"
#include "app/app_route_table.h"
#include "features/companies/companies_module.h"
#include "features/firm/firm_module.h"
#include "features/invoices/invoices_module.h"
#include "features/onboarding/onboarding_module.h"
#include "features/rent/rent_module.h"
#include "features/rentacar/rentacar_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_en.h"
#include "shell/app_shell.h"

namespace vt {
namespace {

// Section borders are lost in this list; titles() checks them separately, with an empty string for
// an untitled section.
QStringList labels(const QList<NavSection>& sections) {
  QStringList all;
  for (const NavSection& section : sections)
    for (const NavItem& item : section.items) all << item.label;
  return all;
}

QStringList titles(const QList<NavSection>& sections) {
  QStringList all;
  for (const NavSection& section : sections) all << section.title;
  return all;
}

Company companyWith(CompanyModuleSet modules, QString sector = {}) {
  return Company{.id = QStringLiteral("c1"), .name = QStringLiteral("Alfa"), .sector = std::move(sector),
                 .modules = std::move(modules)};
}

const AppL10nEn en;

const ModuleRegistry& modules() { return *appModules(); }

TEST(OfficeMenu, FollowsTheStaffAndOfficeFlags) {
  EXPECT_EQ(labels(AppShell::sections(modules(), en, false, false)),
            QStringList({"Companies", "Import", "Settings", "Install the app", "Report a problem"}));
  // Both flags together add the entries for administration and the office board, and the whole
  // "Office declarations" section between the two untitled ones.
  const QList<NavSection> office = AppShell::sections(modules(), en, true, true);
  EXPECT_EQ(labels(office), QStringList({"Administration", "Companies", "Office board", "Import", "Settings",
                                         "Declarations", "ATK books", "Financial statements", "Profit/loss analysis",
                                         "Depreciation", "Install the app", "Report a problem"}));
  EXPECT_EQ(titles(office), QStringList({"", "Office declarations", ""}));
  EXPECT_EQ(office.first().items.first().route, routes::staffConsole);
}

TEST(CompanyMenu, FollowsTheCompanysModulesAndSector) {
  using M = CompanyModule;
  const QStringList accountingClient = {"Sales invoices", "Purchases", "Bank & cash", "Customers & suppliers",
                                        "Items", "Payroll", "Rent", "Fixed assets", "Ledger", "Cards & reports",
                                        "Audit log", "VAT", "Reports", "Deadlines"};
  // The accounting module alone brings the full client list, 14 entries between "Dashboard" and
  // "Settings".
  EXPECT_EQ(labels(AppShell::ownerSections(modules(), en, companyWith({M::accounting}), false)),
            QStringList{"Dashboard"} + accountingClient + QStringList{"Settings"});
  // With `sef` alone, three of those 14 entries remain.
  EXPECT_EQ(labels(AppShell::ownerSections(modules(), en, companyWith({M::sef}), false)),
            QStringList({"Dashboard", "Sales invoices", "Customers & suppliers", "Items", "Settings"}));
  // Sector and last flag both differ from the call above, so this covers the two together, not
  // either by itself.
  EXPECT_TRUE(labels(AppShell::ownerSections(modules(), en, companyWith({M::sef}, QStringLiteral("rentacar")), true))
                  .contains("Rent a Car"));

  // Only rent has an application of its own among these: no modules section.
  EXPECT_EQ(titles(AppShell::ownerSections(modules(), en, companyWith({M::rent}), false)), QStringList({"", "Client", "System"}));
  // `pos` has an application of its own, so a "Modules" section comes in at index 2, and its entry
  // carries an address instead of a route.
  const QList<NavSection> till = AppShell::ownerSections(modules(), en, companyWith({M::sef, M::pos}), false);
  EXPECT_EQ(titles(till), QStringList({"", "Client", "Modules", "System"}));
  EXPECT_EQ(till[2].items.first().url, appUrl(M::pos));
  EXPECT_FALSE(till[2].items.first().route);

  // Not loaded yet: every "any of" entry, no "has" entry, no modules section.
  const QList<NavSection> loading = AppShell::ownerSections(modules(), en, std::nullopt, false);
  EXPECT_EQ(labels(loading), QStringList{"Dashboard"} + accountingClient + QStringList{"Settings"});
  EXPECT_EQ(titles(loading), QStringList({"", "Client", "System"}));
}

TEST(ActiveRoute, TakesTheLongestMatchAndKeepsCompaniesOnClientPages) {
  const RouteTable routes = appRouteTable();
  const QList<NavSection> office = AppShell::sections(modules(), en, false, true);
  const QList<NavSection> owner = AppShell::ownerSections(modules(), en, companyWith({CompanyModule::accounting}), true);
  // `menu` is a reference, so the two lists above must outlive this table.
  const struct {
    const char* location;
    const QList<NavSection>& menu;
    std::optional<RouteName> active;
  } cases[] = {
      {"/", office, routes::home},
      {"/zyra", office, routes::officeBoard},
      {"/klientet/c1/librat", office, routes::home},
      {"/sales", office, routes::home},
      {"/settingsx", office, std::nullopt},
      {"/sales/new", owner, routes::sales},
      {"/rent-a-car", owner, routes::rentACar},
      {"/rent", owner, routes::rent},
      {"/", owner, std::nullopt},
      {"/klientet/c1", owner, std::nullopt},
  };
  for (const auto& each : cases) {
    // A match has to end at a path segment: "/settingsx" is not "/settings", and "/rent-a-car"
    // does not light up "/rent". Client pages the office menu has no entry for, such as "/sales",
    // fall back to the companies entry; the owner menu has no such fallback and gives nullopt.
    EXPECT_EQ(AppShell::activeRoute(routes, QString::fromUtf8(each.location), each.menu), each.active) << each.location;
  }
}

// Catches what the program would open in the system browser.
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // QDesktopServices calls this slot by its name, which is why the class needs Q_OBJECT and the
  // .moc include at the end.
  void open(const QUrl& url) { urls << url; }
};

TEST(NavItem, OpensAnOutsideAddressWithoutMovingAndARouteInPlace) {
  OpenedUrls opened;
  // The handler is registered for the whole process and points at a local object, so it has to be
  // removed before `opened` goes out of scope.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
  // Starts away from the dashboard, so that both staying put and moving can be told from the
  // location.
  AppRouter router(appRouteTable(), QStringLiteral("/sales"));
  const QList<NavSection> till =
      AppShell::ownerSections(modules(), en, companyWith({CompanyModule::pos}), false);
  till[2].items.first().open(router);
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  EXPECT_EQ(router.location(), "/sales");
  EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(*appUrl(CompanyModule::pos))});

  // The first entry has a route, so the same open() moves the router, here from "/sales" to
  // "/klienti".
  till[0].items.first().open(router);
  EXPECT_EQ(router.location(), "/klienti");
}

}  // namespace
}  // namespace vt

#include "nav_sections_test.moc"
