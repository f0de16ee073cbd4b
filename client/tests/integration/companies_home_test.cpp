/*
 * Drives the client's real screens against the test backend: a member with two companies sees both
 * as cards, clicks one, and lands in its frame. The test first gives the companies different names
 * and modules in the database, then starts a provider container and a router view on that member's
 * session. Since the screens load on their own, it polls the router, the selected company and the
 * widgets, running events until each shows the expected state.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "app/go_router.h"
#include "db/connection.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/presentation/company_card.h"
#include "features/workspace/presentation/client_frame.h"
#include "hosted_accounts.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// Hidden links are left out, so the result is what a user would see, in the order of the widget
// tree.
QStringList shownTabs(const QWidget& root) {
  QStringList labels;
  for (const ClientTabLink* link : root.findChildren<ClientTabLink*>())
    if (link->isVisible()) labels << link->tab().label;
  return labels;
}

TEST(CompaniesHome, AUserWithTwoCompaniesOpensOneAndSeesItsModulesAsTabs) {
  // A new member is made because the test renames the companies and changes their modules.
  const Member member = TestBackend::get().newMember(2);
  ASSERT_EQ(member.companies.size(), 2u);
  {
    // The block closes this connection before the client starts, so the client loads rows that are
    // already changed.
    vts::db::Connection owner(TestBackend::get().conninfo());
    owner.exec("update public.companies set name = 'Arra Books', modules = '[\"accounting\"]' where id = $1",
               {member.companies[0]});
    owner.exec("update public.companies set name = 'Bora Till', modules = '[\"sef\"]' where id = $1",
               {member.companies[1]});
  }

  TemporaryPreferences preferences;
  ProviderContainer container({
      sharedPreferencesProvider.overrideWithValue(preferences.store()),
      backendProvider.overrideWithValue(Backend::supabase),
      supabaseClientProvider.overrideWithValue(signedIn(member)),
      initialLocationProvider.overrideWithValue(QStringLiteral("/")),
  });
  // Set before the view exists, because the tab labels expected below are English.
  container.notifier(localeControllerProvider).set(QStringLiteral("en"));
  auto router = container.read(goRouterProvider);
  RouterView view(container, *router);
  view.resize(1280, 860);
  // isVisible holds only when the parents are shown too, so without this no card or tab would ever
  // count.
  static_cast<QWidget&>(view).show();

  const auto cards = [&] {
    QStringList names;
    for (const CompanyCard* card : view.findChildren<CompanyCard*>())
      if (card->isVisible()) names << card->objectName();
    return names;
  };
  const QString till = q(member.companies[1]);
  // Asserted, since the click below needs the card to exist.
  ASSERT_TRUE(runEventsUntil([&] { return cards().size() == 2; }, std::chrono::seconds(20)))
      << router->location().toStdString() << " " << cards().join(",").toStdString();
  EXPECT_EQ(router->location(), "/");
  EXPECT_EQ(cards(), QStringList({"company-card:" + q(member.companies[0]), "company-card:" + till}));

  QTest::mouseClick(view.findChild<CompanyCard*>("company-card:" + till), Qt::LeftButton);
  ASSERT_TRUE(runEventsUntil([&] { return router->location() == "/klientet/" + till; }));
  // Opening the company selects it; the frame shows its name and its menu.
  EXPECT_TRUE(runEventsUntil([&] { return container.read(selectedCompanyIdProvider) == till; }));
  auto* name = view.findChild<QLabel*>(QStringLiteral("clientHeaderName"));
  ASSERT_TRUE(name);
  EXPECT_TRUE(runEventsUntil([&] { return name->text() == "Bora Till"; })) << name->text().toStdString();
  const QStringList expected = {"Overview",       "Documents", "Items & stock", "Customers & suppliers",
                                "Sales invoices", "VantoSEF",  "Settings"};
  EXPECT_TRUE(runEventsUntil([&] { return shownTabs(view) == expected; }, std::chrono::seconds(10)))
      << shownTabs(view).join(", ").toStdString();
  ASSERT_TRUE(view.findChild<ClientFrame*>());
}

}  // namespace
}  // namespace vt::test
