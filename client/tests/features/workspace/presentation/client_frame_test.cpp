#include "features/workspace/presentation/client_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/app_modules.h"
#include "features/companies/client_trait_pills.h"
#include "features/firm/data/firm_lists.h"
#include "features/workspace/presentation/client_header.h"
#include "features/workspace/presentation/client_tab_counts.h"
#include "platform/preferences/rail_state.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

using test::company;

QStringList tabLabels(const QWidget& root) {
  QStringList labels;
  for (const ClientTabLink* link : root.findChildren<ClientTabLink*>())
    if (link->isVisible()) labels << link->tab().label;
  return labels;
}

QStringList groupLabels(const QWidget& root) {
  QStringList labels;
  for (const QAbstractButton* heading : root.findChildren<QAbstractButton*>())
    if (heading->isVisible() && heading->objectName().startsWith("client-group:")) labels << heading->text();
  return labels;
}

class ClientFrameTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ClientMenu::folded().clear();
    start({company("c1", "Drini Trade", {CompanyModule::sef}),
           company("c2", "Arbri Books", {CompanyModule::accounting})},
          {firmInvoicesProvider.overrideWithValue(
              {Invoice{.companyId = "c2", .kind = InvoiceKind::purchase, .status = InvoiceStatus::issued}})});
  }

  // A wide frame over the client page of `companyId`, that company selected.
  std::unique_ptr<ClientFrame> frameOn(const QString& companyId, const QString& location, int width = 1200) {
    waitFor(container->notifier(selectedCompanyIdProvider).select(companyId));
    auto frame = std::make_unique<ClientFrame>(*container, *router, appModules()->list<ClientTabEntry>(),
                                               ClientMenuHooks{.openDrawer = [this] { ++drawerOpened; }});
    frame->resize(width, 800);
    frame->show();
    frame->showPage(new QLabel("page"), location);
    settle();
    return frame;
  }

  int drawerOpened = 0;
};

TEST_F(ClientFrameTest, TheMenuShowsTheSelectedCompanysTabsAndOpensThem) {
  auto frame = frameOn("c1", "/klientet/c1");
  EXPECT_EQ(tabLabels(*frame), QStringList({"Overview", "Documents", "Items & stock", "Customers & suppliers",
                                            "Sales invoices", "VantoSEF", "Settings"}));
  auto* overview = frame->findChild<ClientTabLink*>("client-tab:Overview");
  ASSERT_TRUE(overview);
  EXPECT_TRUE(overview->isActive());
  EXPECT_EQ(frame->findChild<QLabel*>("clientHeaderName")->text(), "Drini Trade");

  QTest::mouseClick(frame->findChild<ClientTabLink*>("client-tab:Documents"), Qt::LeftButton);
  EXPECT_EQ(router->location(), "/klientet/c1/dokumentet");

  // Another client selected: its own tabs, with the purchase counted.
  waitFor(container->notifier(selectedCompanyIdProvider).select("c2"));
  settle();
  EXPECT_EQ(tabLabels(*frame).size(), 22);
  EXPECT_EQ(frame->findChild<ClientTabLink*>("client-tab:Purchases")->tab().badge, 1);
  EXPECT_TRUE(frame->findChild<QWidget*>("clientHeaderDeclaration")->isVisible());
}

TEST_F(ClientFrameTest, TheMenuSearchKeepsMatchingTabsAndOpensFoldedGroups) {
  auto frame = frameOn("c2", "/ledger");
  ClientMenu* menu = frame->findChild<ClientMenu*>("clientMenu");
  ASSERT_TRUE(menu);

  // Fold the group of the active tab, as the user would.
  QTest::mouseClick(frame->findChild<QAbstractButton*>("client-group:Accounting"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(ClientMenu::folded().contains("Accounting"));
  EXPECT_FALSE(tabLabels(*frame).contains("Ledger"));
  EXPECT_TRUE(frame->findChild<QAbstractButton*>("client-group:Accounting")->property("hasActive").toBool());

  QTest::keyClicks(menu->searchField(), "  ACCOUNT ");
  settle();
  EXPECT_EQ(tabLabels(*frame), QStringList({"Accounting operations", "Account mapping", "Account card"}));
  EXPECT_EQ(groupLabels(*frame), QStringList({"Accounting"}));

  menu->searchField()->setText("nothing like it");
  settle();
  EXPECT_TRUE(tabLabels(*frame).isEmpty());
  EXPECT_TRUE(groupLabels(*frame).isEmpty());

  menu->searchField()->clear();
  settle();
  EXPECT_FALSE(tabLabels(*frame).contains("Ledger"));
  EXPECT_TRUE(tabLabels(*frame).contains("Settings"));

  // The text survives a move to another page of the client.
  menu->searchField()->setText("vat");
  frame->showPage(new QLabel("vat"), "/vat");
  settle();
  EXPECT_EQ(menu->searchField()->text(), "vat");
  EXPECT_EQ(tabLabels(*frame), QStringList({"VAT"}));
}

TEST_F(ClientFrameTest, CompactFrameNamesTheActiveTabAndOpensTheDrawer) {
  auto frame = frameOn("c2", "/ledger", 759);
  EXPECT_FALSE(frame->findChild<ClientMenu*>("clientMenu")->isVisible());
  auto* bar = frame->findChild<QAbstractButton*>("clientMenuBar");
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->text(), "Accounting · Ledger");
  QTest::mouseClick(bar, Qt::LeftButton);
  EXPECT_EQ(drawerOpened, 1);
  EXPECT_FALSE(frame->findChild<QWidget*>("clientHeaderDeclaration")->isVisible());

  frame->showPage(new QLabel("reports"), "/sales-report");
  settle();
  EXPECT_EQ(bar->text(), "Client menu");

  frame->resize(760, 800);
  settle();
  EXPECT_TRUE(frame->findChild<ClientMenu*>("clientMenu")->isVisible());
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(ClientFrameTest, TheTraitPillsBelongToTheWideHeader) {
  auto wide = frameOn("c2", "/ledger");
  auto* pills = wide->findChild<ClientTraitPills*>();
  ASSERT_TRUE(pills);
  EXPECT_TRUE(pills->isVisible());
  auto compact = frameOn("c2", "/ledger", 759);
  pills = compact->findChild<ClientTraitPills*>();
  ASSERT_TRUE(pills);
  EXPECT_FALSE(pills->isVisible());
}

TEST_F(ClientFrameTest, TheCollapsedRailShowsOneIconPerTab) {
  container->notifier(railCollapsedProvider).toggle();
  auto frame = frameOn("c1", "/partners");
  auto* icons = frame->findChild<ClientIconMenu*>("clientIconMenu");
  ASSERT_TRUE(icons->isVisible());
  EXPECT_FALSE(frame->findChild<ClientMenu*>("clientMenu")->isVisible());
  auto* partners = icons->findChild<QAbstractButton*>("client-tab:Customers & suppliers");
  ASSERT_TRUE(partners);
  QTest::mouseClick(icons->findChild<QAbstractButton*>("client-tab:Sales invoices"), Qt::LeftButton);
  EXPECT_EQ(router->location(), "/sales");
}

TEST_F(ClientFrameTest, TheDrawerClosesBeforeTheTabActs) {
  waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
  QStringList steps;
  ClientMenuDrawer drawer(*container, *router, appModules()->list<ClientTabEntry>(),
                          {.closeDrawer = [&] { steps << "closed at " + router->location(); }}, "/klientet/c1");
  drawer.resize(300, 700);
  drawer.show();
  settle();
  QTest::mouseClick(drawer.findChild<ClientTabLink*>("client-tab:Sales invoices"), Qt::LeftButton);
  EXPECT_EQ(steps, QStringList({"closed at /"}));
  EXPECT_EQ(router->location(), "/sales");
}

TEST_F(ClientFrameTest, KeepsOnlyTheShownCompanysTabCounts) {
  auto frame = frameOn("c1", "/klientet/c1");
  EXPECT_TRUE(container->exists(clientTabCountsProvider("c1")));
  waitFor(container->notifier(selectedCompanyIdProvider).select("c2"));
  settle();
  container->flush();
  EXPECT_FALSE(container->exists(clientTabCountsProvider("c1")));
  EXPECT_TRUE(container->exists(clientTabCountsProvider("c2")));
}

TEST_F(ClientFrameTest, WithoutACompanyOnlyTheInvitationShows) {
  start({});
  ClientFrame frame(*container, *router, appModules()->list<ClientTabEntry>());
  frame.resize(1200, 800);
  frame.show();
  frame.showPage(new QLabel("page"), "/sales");
  settle();
  EXPECT_TRUE(frame.findChild<QWidget*>("clientFrameEmpty")->isVisible());
  EXPECT_FALSE(frame.findChild<ClientMenu*>("clientMenu")->isVisible());
  EXPECT_FALSE(frame.page()->isVisible());
  QTest::mouseClick(frame.findChild<QAbstractButton*>("clientFrameCompanies"), Qt::LeftButton);
  EXPECT_EQ(router->location(), "/companies");
}

TEST(ClientHeaderTest, IdentityLineLeavesOutWhatIsEmpty) {
  const Company full{.nui = "810000001", .fiscalNumber = "600", .vatNumber = "330", .email = "a@b.c", .phone = "044"};
  EXPECT_EQ(ClientHeader::identityLine(full, false), "NUI 810000001 · NF 600 · TVSH 330 · a@b.c · 044");
  EXPECT_EQ(ClientHeader::identityLine(full, true), "NUI 810000001 · NF 600 · TVSH 330");
  EXPECT_EQ(ClientHeader::identityLine(Company{.vatNumber = "330"}, false), "TVSH 330");
}

}  // namespace
}  // namespace vt
