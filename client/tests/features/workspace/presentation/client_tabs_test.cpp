/*
 * Checks which tabs a client gets, which of them is marked for a location, what their badges
 * count, and which locations belong to a client at all. The tab entries come from the program's
 * real modules and the locations from its real route table, so a change in either shows up here.
 * No widget is built: clientTabs() turns entries, language, company and counts into a plain list,
 * and the tests compare that list.
 */
#include "features/workspace/presentation/client_tabs.h"

#include <gtest/gtest.h>

#include "app/app_modules.h"
#include "app/app_route_table.h"
#include "features/workspace/presentation/client_tab_counts.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"

namespace vt {
namespace {

using M = CompanyModule;

// The tabs every module of the program adds.
const QList<ClientTabEntry>& entries() { return *appModules()->list<ClientTabEntry>(); }

QStringList labels(const QList<ClientTab>& tabs) {
  QStringList names;
  for (const ClientTab& tab : tabs) names << tab.label;
  return names;
}

// Id and name are fixed, so the tabs of two companies made here differ by modules and sector
// alone.
Company withModules(CompanyModuleSet modules, QString sector = {}) {
  return {.id = QStringLiteral("c1"), .name = QStringLiteral("Drini"), .sector = std::move(sector),
          .modules = std::move(modules)};
}

// Returns a reference into the list that was passed in, so that list has to outlive the result. A
// missing label throws, which ends the test instead of checking some other tab.
const ClientTab& tabNamed(const QList<ClientTab>& tabs, const QString& label) {
  for (const ClientTab& tab : tabs)
    if (tab.label == label) return tab;
  throw std::out_of_range(label.toStdString());
}

TEST(ClientTabsTest, TheModulesDecideTheTabs) {
  const AppL10nEn en;
  struct Case {
    CompanyModuleSet modules;
    QString sector;
    QStringList expected;
  };
  // The third case is the base that remains without modules. The sector in the fourth adds "Rent a
  // Car" to it, but not the "VantoSEF" tab that the rent module brings along in the second.
  const QList<Case> cases = {
      {{M::sef},
       {},
       {"Overview", "Documents", "Items & stock", "Customers & suppliers", "Sales invoices", "VantoSEF", "Settings"}},
      {{M::rent},
       {},
       {"Overview", "Documents", "Customers & suppliers", "Sales invoices", "Rent a Car", "VantoSEF", "Settings"}},
      {{}, {}, {"Overview", "Documents", "Customers & suppliers", "Sales invoices", "Settings"}},
      {{},
       QStringLiteral("rentacar"),
       {"Overview", "Documents", "Customers & suppliers", "Sales invoices", "Rent a Car", "Settings"}},
      {{M::accounting},
       {},
       {"Overview",     "Deadlines",  "Documents",   "Items & stock",  "Customers & suppliers",
        "Purchases",    "Sales invoices", "VantoSEF", "Bank & cash",   "Ledger",
        "Accounting operations", "Account mapping", "Account card", "Financial statements", "Audit log",
        "Fixed assets", "Payroll",    "VAT",         "ATK books",      "Rent",
        "Declarations", "Settings"}},
  };
  for (const Case& each : cases)
    EXPECT_EQ(labels(clientTabs(entries(), en, withModules(each.modules, each.sector), {})), each.expected)
        << labels(clientTabs(entries(), en, withModules(each.modules, each.sector), {})).join(", ").toStdString();

  const QList<ClientTab> all =
      clientTabs(entries(), en, withModules({M::accounting, M::sef, M::pos, M::rest, M::agent, M::rent, M::clinic}), {});
  EXPECT_EQ(all.size(), 28);
  // Groups in their order, the last one without a heading.
  QStringList groups;
  // Notes a group when it differs from the one before. A group split into two separate runs would
  // be listed twice and fail the comparison, so this also checks that the tabs of a group stay
  // together.
  for (const ClientTab& tab : all)
    if (groups.isEmpty() || groups.last() != tab.group) groups << tab.group;
  EXPECT_EQ(groups, QStringList({"General", "Items", "Subjects", "Purchases", "Sales", "Fiscalisation",
                                 "Payments & bank", "Accounting", "Human resources", "ATK", ""}));
  EXPECT_TRUE(tabNamed(all, "Open the till").external);
  EXPECT_EQ(tabNamed(all, "Open the till").target.kind, TabTarget::Kind::app);
}

// Headings are translated as well as labels; the Settings tab keeps its place at the end.
TEST(ClientTabsTest, LabelsFollowTheLanguage) {
  const AppL10nSq sq;
  const QList<ClientTab> tabs = clientTabs(entries(), sq, withModules({M::accounting}), {});
  EXPECT_EQ(tabs.first().label, "Përmbledhja");
  EXPECT_EQ(tabs.first().group, "Të përgjithshme");
  EXPECT_EQ(tabs.last().label, "Cilësimet");
}

TEST(ClientTabsTest, ActiveTabForEachLocation) {
  const AppL10nEn en;
  const QList<ClientTab> books = clientTabs(entries(), en, withModules({M::accounting, M::pos}), {});
  const QList<ClientTab> fiscalOnly = clientTabs(entries(), en, withModules({M::sef}), {});
  struct Case {
    const QList<ClientTab>* tabs;
    QString location;
    QStringList active;
  };
  // A tab covers its path and what lies below it, but by whole parts: /items/i1 counts as /items,
  // /itemsx does not, and upper case does not match. A more specific page takes over from the
  // client's own, so /klientet/c1/librat marks "ATK books" and not "Declarations". One location
  // can mark two tabs. Without accounting there is no declarations tab, and /klientet/c1 marks
  // "Overview" instead.
  const QList<Case> cases = {
      {&books, "/klienti", {"Overview"}},
      {&books, "/klienti/more", {"Overview"}},
      {&books, "/klientet/c1", {"Declarations"}},
      {&books, "/klientet/c1/", {"Declarations"}},
      {&books, "/klientet/c1/librat", {"ATK books"}},
      {&books, "/klientet/c1/cilesimet", {"Settings"}},
      {&books, "/items", {"Items & stock", "Price lists"}},
      {&books, "/items/i1", {"Items & stock", "Price lists"}},
      {&books, "/itemsx", {}},
      {&books, "/sales/new", {"Sales invoices"}},
      {&books, "/Sales", {}},
      {&books, "/", {}},
      {&fiscalOnly, "/klientet/c1", {"Overview"}},
      {&fiscalOnly, "/klienti", {}},
  };
  for (const Case& each : cases) {
    QStringList active;
    for (const ClientTab& tab : *each.tabs)
      if (tab.isActive(each.location)) active << tab.label;
    EXPECT_EQ(active, each.active) << each.location.toStdString();
  }
}

TEST(ClientTabsTest, BadgesCountTheCompanysInvoicesAndEmployees) {
  const QString c1 = QStringLiteral("c1");
  // Of the four invoices of c1 one is a purchase. Three are sales, and the cancelled one is left
  // out while the draft counts, which gives 2.
  const QList<Invoice> invoices = {
      {.companyId = c1, .kind = InvoiceKind::purchase, .status = InvoiceStatus::draft},
      {.companyId = c1, .kind = InvoiceKind::sale, .status = InvoiceStatus::draft},
      {.companyId = c1, .kind = InvoiceKind::sale, .status = InvoiceStatus::cancelled},
      {.companyId = c1, .kind = InvoiceKind::sale, .status = InvoiceStatus::issued},
      {.companyId = QStringLiteral("c2"), .kind = InvoiceKind::sale, .status = InvoiceStatus::issued},
  };
  // The inactive employee and the one of c2 drop out, so one is left.
  const QList<Employee> employees = {
      {.companyId = c1, .isActive = true},
      {.companyId = c1, .isActive = false},
      {.companyId = QStringLiteral("c2"), .isActive = true},
  };
  const ClientTabCounts counts = countTabs(c1, invoices, employees);
  EXPECT_EQ(counts.purchases, 1);
  EXPECT_EQ(counts.sales, 2);
  EXPECT_EQ(counts.activeEmployees, 1);

  const AppL10nEn en;
  // Tells a count of zero from no count: "Purchases" has a badge with 0, while "Ledger" counts
  // nothing and has no badge.
  const QList<ClientTab> none = clientTabs(entries(), en, withModules({M::accounting}), countTabs(c1, {}, {}));
  EXPECT_EQ(tabNamed(none, "Purchases").badge, 0);
  EXPECT_FALSE(tabNamed(none, "Ledger").badge.has_value());
}

TEST(ClientTabsTest, ClientLocations) {
  const RouteTable routes = appRouteTable();
  // Pages about one client are true, including paths with an id in the middle such as
  // /sales/i1/edit. The start page, the company list and the other pages marked false do not
  // belong to a single client, even though some have a client tab of similar content.
  const QList<std::pair<QString, bool>> cases = {
      {"/sales/new", true},         {"/sales/i1/edit", true}, {"/klientet/c1/librat", true},
      {"/rent-a-car", true},        {"/klienti", true},       {"/deadlines", true},
      {"/kartelat", true},          {"/", false},             {"/companies", false},
      {"/settings", false},         {"/zyra", false},         {"/deklarimet", false},
      {"/zhvleresimi", false},
  };
  for (const auto& [location, expected] : cases)
    EXPECT_EQ(routes.isClientLocation(location), expected) << location.toStdString();
}

}  // namespace
}  // namespace vt
