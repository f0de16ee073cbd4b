/*
 * Drives the program's router through sign-in, sign-out and redirects over the local backend, and
 * checks which launch arguments become locations. The fixture replaces the authentication stream
 * with its own controller, so that a test announces each change, lets events settle and then reads
 * the location. A direct go() is read back at once, without settling. The last two tests need no
 * router: one checks the link parser against a table, the other the staff question put to a faked
 * hosted backend.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/external_link.h"
#include "app/go_router.h"
#include "features/auth/data/staff_flag.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/onboarding/presentation/invitation_screen.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/fake_hosted_data.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

// A user of team f1 with neither role nor company set; the tests that add applications or
// companies give them the same firm id, f1.
AppUser officeUser() { return {.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}; }

// The router of the program over the local backend; the authentication
// state is what the test announces.
class AppRouterTest : public ::testing::Test {
 protected:
  // Must run before the router is used: it builds the container and then reads the router from it,
  // with `initialLocation` already in place. `extra` adds the overrides of a single test.
  void start(std::vector<Override> extra = {}, const QString& initialLocation = QStringLiteral("/")) {
    std::vector<Override> overrides{
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        backendProvider.overrideWithValue(Backend::local),
        authStateChangesProvider.overrideWith([auth = auth](Ref&) { return auth.stream(); }),
        initialLocationProvider.overrideWithValue(initialLocation),
    };
    for (auto& each : extra) overrides.push_back(std::move(each));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    router = container->read(goRouterProvider);
  }

  // Announces the user on the stream; call settled() before looking at the location.
  void signIn(AppUser user) { auth.add(std::move(user)); }
  void signOut() { auth.add(std::nullopt); }

  // Lets every provider and refresh settle, then answers the location.
  QString settled() {
    // Several rounds, since what one round runs may queue work for the next, such as a provider's
    // refresh that leads to a redirect.
    for (int i = 0; i < 5; ++i) drainEvents();
    return router->location();
  }

  // The override in start() holds a copy of this controller, and events added here must reach the
  // stream taken from that copy.
  StreamController<std::optional<AppUser>> auth;
  test::TemporaryPreferences preferences;
  // Declared after the preferences it was built from, so that it is destroyed before them.
  std::unique_ptr<ProviderContainer> container;
  std::shared_ptr<AppRouter> router;
};

// Keeps a signed-in user off the staff console; without it the local backend counts him as staff
// and his sign-in lands on /administrimi.
Override notStaff() {
  return isStaffProvider.overrideWith([](Ref&) { return Future<bool>::value(false); });
}

TEST_F(AppRouterTest, NothingIsRedirectedWhileTheAuthenticationStateLoads) {
  start({notStaff()}, QStringLiteral("/zyra"));
  EXPECT_EQ(settled(), "/zyra");
  // An announced absence of a user differs from no announcement at all: only now does the page
  // give way to the sign-in screen.
  signOut();
  EXPECT_EQ(settled(), "/sign-in");
}

TEST_F(AppRouterTest, AVisitorIsSentToSignInAndASignedInUserHomeOnRefresh) {
  start({notStaff()});
  signOut();
  EXPECT_EQ(settled(), "/sign-in");
  RouterView view(*container, *router);
  EXPECT_EQ(view.currentPage()->objectName(), "SignInScreen");

  // Counted before the sign-in, so that the comparison below shows the same router being refreshed
  // rather than a new one taking its place.
  const int refreshes = router->refreshCount();
  signIn(officeUser());
  EXPECT_EQ(settled(), "/");
  EXPECT_GT(router->refreshCount(), refreshes);
  EXPECT_EQ(view.currentPage()->objectName(), "CompaniesHomeScreen");

  router->go(QStringLiteral("/zyra"));
  EXPECT_EQ(router->location(), "/zyra");
  signOut();
  EXPECT_EQ(settled(), "/sign-in");
}

TEST_F(AppRouterTest, AnOwnerIsKeptInHisCompanysPages) {
  start({notStaff()});
  signOut();
  signIn({.id = QStringLiteral("u2"), .role = QStringLiteral("owner"), .companyId = QStringLiteral("c1")});
  EXPECT_EQ(settled(), "/klienti");
  router->go(QStringLiteral("/companies/new"));
  EXPECT_EQ(router->location(), "/klienti");
  // A page the owner may open keeps its query too.
  router->go(QStringLiteral("/sales/new?proforma=1"));
  EXPECT_EQ(router->location(), "/sales/new?proforma=1");
}

TEST_F(AppRouterTest, AUserWithoutACompanyIsLedThroughTheApplicationUntilHisCompanyExists) {
  // The test steps through three states: no answer yet leaves him at home, an empty list leads to
  // the welcome page, and one application leads to the application page and holds him there.
  StreamController<QList<CompanyApplication>> applications;
  start({notStaff(), applyModeProvider.overrideWithValue(true),
         myApplicationsProvider.overrideWith([applications](Ref&) { return applications.stream(); })});
  signIn(officeUser());
  EXPECT_EQ(settled(), "/");  // his applications have not arrived yet
  applications.add({});
  EXPECT_EQ(settled(), "/welcome");
  applications.add({CompanyApplication{.id = QStringLiteral("a1"), .firmId = QStringLiteral("f1")}});
  EXPECT_EQ(settled(), "/aplikimi");
  router->go(QStringLiteral("/sales"));
  EXPECT_EQ(router->location(), "/aplikimi");

  // The company belongs to firm f1, the user's own team, and its arrival alone releases him from
  // the application page.
  waitFor(container->read(companiesRepositoryProvider)
              ->upsert({.id = QStringLiteral("c1"), .firmId = QStringLiteral("f1"), .name = QStringLiteral("Alfa")}));
  EXPECT_EQ(settled(), "/");
}

TEST_F(AppRouterTest, OnTheLocalBackendEverySignedInUserIsStaffAndMeetsTheConsoleOncePerSignIn) {
  // No notStaff() here, so the staff question is answered by the local backend itself.
  start();
  signOut();
  EXPECT_FALSE(waitFor(container->readFuture(isStaffProvider)));
  signIn(officeUser());
  EXPECT_EQ(settled(), "/administrimi");
  EXPECT_TRUE(container->read(isStaffProvider).requireValue());
  router->go(QStringLiteral("/"));
  EXPECT_EQ(router->location(), "/");

  // Signing out resets the visit: the console did not come back when he went home, but it does
  // after the next sign-in.
  signOut();
  EXPECT_EQ(settled(), "/sign-in");
  signIn(officeUser());
  EXPECT_EQ(settled(), "/administrimi");
}

TEST_F(AppRouterTest, ALinkGivenToTheProgramOpensFirstForAnybody) {
  const std::optional<QString> link =
      externalLinkFromArguments({QStringLiteral("vantorel"), QStringLiteral("vantorel://ftesa/tok-1")});
  ASSERT_EQ(link, QStringLiteral("/ftesa/tok-1"));
  start({notStaff()}, *link);
  signOut();
  EXPECT_EQ(settled(), "/ftesa/tok-1");
  RouterView view(*container, *router);
  EXPECT_EQ(view.currentPage()->objectName(), "InvitationScreen");
  EXPECT_EQ(qobject_cast<InvitationScreen*>(view.currentPage())->token(), "tok-1");
}

TEST(ExternalLink, OnlyInvitationAndCaptureLinksAreTaken) {
  // One, two or three slashes after the scheme lead to the same location, and the scheme's case
  // does not matter. An encoded slash stays encoded: a%2Fb remains one token, while a real further
  // part, as in /ftesa/abc/more, is refused.
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"/ftesa/abc", QStringLiteral("/ftesa/abc")},
      {"/capture/t1?kind=signature", QStringLiteral("/capture/t1?kind=signature")},
      {"vantorel:/capture/t1", QStringLiteral("/capture/t1")},
      {"vantorel:///ftesa/abc", QStringLiteral("/ftesa/abc")},
      {"VANTOREL://capture/t1?kind=stamp", QStringLiteral("/capture/t1?kind=stamp")},
      {"vantorel://ftesa/a%2Fb", QStringLiteral("/ftesa/a%2Fb")},
      {"/ftesa/", std::nullopt},
      {"/ftesa/abc/more", std::nullopt},
      {"/settings", std::nullopt},
      {"vantorel://zyra", std::nullopt},
      {"https://example.org/ftesa/abc", std::nullopt},
      {"--style=fusion", std::nullopt},
  };
  for (const auto& [argument, expected] : cases)
    EXPECT_EQ(externalLinkLocation(QString::fromUtf8(argument)), expected) << argument;
  EXPECT_EQ(externalLinkFromArguments({QStringLiteral("/ftesa/abc")}), std::nullopt);  // the program's own name
}

TEST(StaffFlag, TheHostedBackendAsksTheStaffProcedure) {
  auto hosted = std::make_shared<test::FakeHostedData>();
  // A null answer counts as not being staff.
  for (const auto& [answer, expected] : {std::pair{Json(true), true}, {Json(false), false}, {Json(nullptr), false}}) {
    hosted->onRpc = [answer](const QString&, const Json&) { return Future<Json>::value(answer); };
    EXPECT_EQ(waitFor(askIsStaff(hosted)), expected) << answer.dump();
  }
  EXPECT_EQ(hosted->rpcs.back().name, "is_staff");
}

}  // namespace
}  // namespace vt
