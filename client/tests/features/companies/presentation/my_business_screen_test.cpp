/*
 * Opens the business screen for an office that has a client but no company of its own. By default
 * the screen creates that company, selects it and moves the router on; in apply mode it creates
 * nothing and stays where it is with a waiting text.
 */
#include "features/companies/presentation/my_business_screen.h"

#include <QLabel>
#include <memory>

#include "features/companies/data/selected_company.h"
#include "features/settings/data/firm_settings_repository.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

class MyBusinessScreenTest : public test::ScreenTest {};

TEST_F(MyBusinessScreenTest, AnOfficeWithOnlyAClientGetsItsOwnCompanyMadeAndOpenedOnce) {
  start({test::company("c1", "Klienti i parë")});
  // Puts the router on the screen's own path first, so the later location shows whether the screen
  // moved it.
  router->go("/biznesi-im");
  auto screen = std::make_unique<MyBusinessScreen>(*container, *router);
  screen->show();
  settle();
  EXPECT_EQ(router->location(), "/klienti");
  const std::optional<QString> own = waitFor(container->readFuture(officeCompanyIdProvider));
  ASSERT_TRUE(own.has_value());
  EXPECT_NE(*own, "c1") << "the client stays a client";
  EXPECT_EQ(container->read(selectedCompanyIdProvider), own);
  EXPECT_FALSE(screen->findChild<QWidget*>("myBusinessFailed")->isVisible());
}

TEST_F(MyBusinessScreenTest, ApplyingForCompaniesTheOfficeWaitsForItsOwnToBeApproved) {
  start({test::company("c1", "Klienti i parë")}, {applyModeProvider.overrideWithValue(true)});
  router->go("/biznesi-im");
  auto screen = std::make_unique<MyBusinessScreen>(*container, *router);
  screen->show();
  settle();
  EXPECT_EQ(router->location(), "/biznesi-im");
  // No company was made on the way: the office still has none of its own.
  EXPECT_EQ(waitFor(container->readFuture(officeCompanyIdProvider)), std::nullopt);
  // The widget the first test finds hidden carries the waiting text here.
  auto* waiting = screen->findChild<QWidget*>("myBusinessFailed");
  EXPECT_TRUE(waiting->isVisible());
  bool said = false;
  for (QLabel* label : waiting->findChildren<QLabel*>())
    said = said || label->text() == "Your company shows here once its application is approved.";
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace vt
