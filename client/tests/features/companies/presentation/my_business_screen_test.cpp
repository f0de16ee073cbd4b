#include "features/companies/presentation/my_business_screen.h"

#include <memory>

#include "features/companies/data/selected_company.h"
#include "features/settings/data/firm_settings_repository.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

class MyBusinessScreenTest : public test::ScreenTest {};

TEST_F(MyBusinessScreenTest, TheOnlyCompanyBecomesTheOfficesOwnAndOpensOnce) {
  start({test::company("c1", "Zyra Ime")});
  router->go("/biznesi-im");
  auto screen = std::make_unique<MyBusinessScreen>(*container, *router);
  screen->show();
  settle();
  EXPECT_EQ(router->location(), "/klienti");
  EXPECT_EQ(container->read(selectedCompanyIdProvider), "c1");
  EXPECT_EQ(waitFor(container->readFuture(officeCompanyIdProvider)), "c1");
  EXPECT_FALSE(screen->findChild<QWidget*>("myBusinessFailed")->isVisible());
}

}  // namespace
}  // namespace vt
