/*
 * Builds the state of different users and checks where redirectRule sends each, with the needs
 * that the program's own route table gives for the location. The builders stack: withoutCompany
 * starts from signedIn, and with applies one more change to either. Inputs pass through decide,
 * which fills in the needs just before the rule runs. The outcome holds a location, empty when the
 * user stays put, and a staffSent flag that the staff test carries from one decision into the
 * next. The last two tests leave the rule out and ask the table directly.
 */
#include <gtest/gtest.h>

#include "app/app_route_table.h"
#include "app/redirect_rule.h"

namespace vt {
namespace {

const QString kConsole = QStringLiteral("/administrimi");

// Built on the first call and then shared by every test here; it is const, so no test can change
// what another one sees.
const RouteTable& appRoutes() {
  static const RouteTable table = appRouteTable();
  return table;
}

// The rule at the input's location, with what the program's route there
// needs.
RedirectOutcome decide(RedirectInput input) {
  // Overwrites any needs the caller set. The input is a copy, so a test can change the location of
  // its own input and decide again without stale needs.
  input.needs = appRoutes().needsAt(input.location);
  return redirectRule(input);
}

// The two users differ in what decides their kind: this one has no companyId, the owner below has
// both a role and a companyId.
AppUser officeUser() { return {.id = QStringLiteral("u1"), .teamId = QStringLiteral("f1")}; }
AppUser ownerUser() {
  return {.id = QStringLiteral("u2"), .role = QStringLiteral("owner"), .companyId = QStringLiteral("c1")};
}

// A signed-in user of an accounting office with one company, staff flag
// known to be false, on the local backend.
RedirectInput signedIn(const char* location, AppUser user = officeUser()) {
  // The optional fields hold known values here, so a case can reset one of them to mean that it is
  // still loading or failed to load. ApplicationsSeen{} is a loaded list with nothing in it, not
  // an unknown one.
  return {.location = QString::fromUtf8(location),
          .user = std::move(user),
          .isStaff = false,
          .companyCount = 1,
          .applications = ApplicationsSeen{},
          .firmIsOffice = true};
}

// The user stays unset, and that is what makes the input signed out.
RedirectInput visitor(const char* location) { return {.location = QString::fromUtf8(location)}; }

// Hosted, neither owner nor staff, no company yet.
RedirectInput withoutCompany(const char* location, std::optional<ApplicationsSeen> applications) {
  // Overrides the company count of signedIn. A count of 0 is a known answer, unlike an empty
  // count; likewise an empty `applications` means that they are still loading.
  RedirectInput input = signedIn(location);
  input.applyMode = true;
  input.companyCount = 0;
  input.applications = applications;
  return input;
}

// Takes the input by value and returns it, so a variation fits in one expression inside the table
// of cases.
template <class Change>
RedirectInput with(RedirectInput input, Change change) {
  change(input);
  return input;
}

// An empty `expected` means no redirect. Only the location is compared, so a row says nothing
// about staffSent.
struct Case {
  const char* what;
  RedirectInput input;
  std::optional<QString> expected;
};

// Rows that meet several conditions at once pin which one wins. An owner on /zyra goes to
// /klienti, but with staffLoading set the same owner stays; a recovering user on / goes to
// /fjalekalimi although an office user may stay there.
TEST(RedirectRule, DecidesWhereEachUserMayGo) {
  const ApplicationsSeen none{};
  // Pending and rejected part ways on /welcome: the first is moved to /aplikimi, the second may
  // stay.
  const ApplicationsSeen pending{.count = 2, .anyPending = true};
  const ApplicationsSeen rejected{.count = 1, .anyPending = false};
  // Unknown values don't all act alike. With no company count or applications yet, the rows expect
  // no redirect, while an empty firmIsOffice counts as an office and an empty isStaff as not
  // staff.
  const Case cases[] = {
      {"auth still loading", {.location = QStringLiteral("/sales"), .authLoading = true}, std::nullopt},
      {"visitor on the install page", visitor("/instalo"), QStringLiteral("/sign-in")},
      {"visitor on home", visitor("/"), QStringLiteral("/sign-in")},
      {"visitor on the forgotten password page", visitor("/harrova"), std::nullopt},
      {"visitor on sign-in", visitor("/sign-in"), std::nullopt},
      {"visitor on sign-up", visitor("/sign-up"), std::nullopt},
      {"visitor on the new password page", visitor("/fjalekalimi"), QStringLiteral("/sign-in")},
      {"visitor with an invitation", visitor("/ftesa/tok1"), std::nullopt},
      {"visitor with a capture link", visitor("/capture/t1"), std::nullopt},
      {"recovering user on home", with(signedIn("/"), [](auto& in) { in.recovering = true; }),
       QStringLiteral("/fjalekalimi")},
      {"recovering user on the new password page", with(signedIn("/fjalekalimi"), [](auto& in) { in.recovering = true; }),
       std::nullopt},
      {"recovering user with an invitation", with(signedIn("/ftesa/t"), [](auto& in) { in.recovering = true; }),
       std::nullopt},
      {"new password page without recovery", signedIn("/fjalekalimi"), QStringLiteral("/")},
      {"staff flag loading holds everything", with(signedIn("/zyra", ownerUser()), [](auto& in) { in.staffLoading = true; }),
       std::nullopt},
      {"staff flag reloading holds too",
       with(signedIn("/sign-in"), [](auto& in) { in.staffLoading = true; in.isStaff = true; }), std::nullopt},
      {"owner on sign-in", signedIn("/sign-in", ownerUser()), QStringLiteral("/klienti")},
      {"owner on home", signedIn("/", ownerUser()), QStringLiteral("/klienti")},
      {"owner on the office board", signedIn("/zyra", ownerUser()), QStringLiteral("/klienti")},
      {"owner below companies", signedIn("/companies/new", ownerUser()), QStringLiteral("/klienti")},
      {"owner on welcome", signedIn("/welcome", ownerUser()), QStringLiteral("/klienti")},
      {"owner on sales", signedIn("/sales", ownerUser()), std::nullopt},
      {"owner on his dashboard", signedIn("/klienti", ownerUser()), std::nullopt},
      {"fresh sign-up leaving sign-up", with(signedIn("/sign-up"), [](auto& in) { in.freshSignUp = true; }),
       QStringLiteral("/welcome")},
      {"office user on sign-in", signedIn("/sign-in"), QStringLiteral("/")},
      {"office user on the office board", signedIn("/zyra"), std::nullopt},
      {"business user on the office board", with(signedIn("/zyra"), [](auto& in) { in.firmIsOffice = false; }),
       QStringLiteral("/")},
      {"business user on the new company page", with(signedIn("/companies/new"), [](auto& in) { in.firmIsOffice = false; }),
       QStringLiteral("/")},
      {"business user on home", with(signedIn("/"), [](auto& in) { in.firmIsOffice = false; }), std::nullopt},
      {"business user on sales", with(signedIn("/sales"), [](auto& in) { in.firmIsOffice = false; }), std::nullopt},
      {"office flag unknown counts as an office", with(signedIn("/zyra"), [](auto& in) { in.firmIsOffice.reset(); }),
       std::nullopt},
      {"no company, no application, on sales", withoutCompany("/sales", none), QStringLiteral("/welcome")},
      {"no company, pending application, on welcome", withoutCompany("/welcome", pending), QStringLiteral("/aplikimi")},
      {"no company, pending application, on sales", withoutCompany("/sales", pending), QStringLiteral("/aplikimi")},
      {"no company, rejected application, on welcome", withoutCompany("/welcome", rejected), std::nullopt},
      {"no company, rejected application, on home", withoutCompany("/", rejected), QStringLiteral("/aplikimi")},
      {"no company, on the application page", withoutCompany("/aplikimi", none), std::nullopt},
      {"no company, on the install page", withoutCompany("/instalo", none), std::nullopt},
      {"no company, applications loading, on welcome", withoutCompany("/welcome", std::nullopt), std::nullopt},
      {"no company, applications loading, on sales", withoutCompany("/sales", std::nullopt), std::nullopt},
      {"no company without apply mode", with(withoutCompany("/sales", none), [](auto& in) { in.applyMode = false; }),
       std::nullopt},
      {"companies still loading", with(withoutCompany("/sales", none), [](auto& in) { in.companyCount.reset(); }),
       std::nullopt},
      {"owner needs no application", with(withoutCompany("/klienti", none), [](auto& in) { in.user = ownerUser(); }),
       std::nullopt},
      {"a company exists, on the application page", signedIn("/aplikimi"), QStringLiteral("/")},
      {"companies loading, on the application page",
       with(signedIn("/aplikimi"), [](auto& in) { in.companyCount.reset(); }), std::nullopt},
      {"staff without companies on welcome",
       with(withoutCompany("/welcome", none), [](auto& in) { in.isStaff = true; }), kConsole},
      {"staff on the application page", with(signedIn("/aplikimi"), [](auto& in) { in.isStaff = true; }), kConsole},
      {"staff on home once more", with(signedIn("/"), [](auto& in) { in.isStaff = true; in.staffSent = true; }),
       std::nullopt},
      {"failed staff flag counts as not staff", with(signedIn("/"), [](auto& in) { in.isStaff.reset(); }), std::nullopt},
  };
  // EXPECT_EQ carries on after a failure, so one run reports every failing row by its `what`.
  for (const Case& each : cases) EXPECT_EQ(decide(each.input).location, each.expected) << each.what;
}

TEST(RedirectRule, AnAgentBoundToACompanyIsTreatedAsAnOwner) {
  // /deklarimet is for offices only, so owner and office user get different answers there; on a
  // page open to both, the test could not tell them apart.
  RedirectInput agent = signedIn("/deklarimet", ownerUser());
  agent.user->role = QStringLiteral("agent");
  EXPECT_EQ(decide(agent).location, QStringLiteral("/klienti"));
  agent.user->companyId.reset();  // an agent without a company is an office user
  EXPECT_EQ(decide(agent).location, std::nullopt);
}

TEST(RedirectRule, StaffLandOnTheConsoleOnceAfterEachSignIn) {
  RedirectInput staff = with(signedIn("/"), [](auto& in) { in.isStaff = true; });
  RedirectOutcome first = decide(staff);
  EXPECT_EQ(first, (RedirectOutcome{kConsole, true}));

  // The flag reaches the next decision only through the input. With it set, the same location /
  // gives no redirect, and the flag stays true.
  staff.staffSent = first.staffSent;
  EXPECT_EQ(decide(staff), (RedirectOutcome{std::nullopt, true}));

  // A link from outside while signed out leaves the flag alone; any other
  // location signed out clears it.
  RedirectInput signedOut = visitor("/ftesa/t");
  // Set by hand, as if the console had been shown before signing out.
  signedOut.staffSent = true;
  EXPECT_EQ(decide(signedOut), (RedirectOutcome{std::nullopt, true}));
  signedOut.location = QStringLiteral("/");
  EXPECT_EQ(decide(signedOut), (RedirectOutcome{QStringLiteral("/sign-in"), false}));
  // staffSent is still true in this input, since the last outcome was not copied back; /sign-in
  // therefore clears the flag by itself.
  signedOut.location = QStringLiteral("/sign-in");
  EXPECT_EQ(decide(signedOut), (RedirectOutcome{std::nullopt, false}));

  // With the flag cleared, the next sign-in leads to the console again.
  staff.staffSent = false;
  EXPECT_EQ(decide(staff), (RedirectOutcome{kConsole, true}));
}

// /zyrat matches through /zyra, so a prefix need not end at a slash. Yet / and /welcome match only
// as a whole: /sales and /welcome/x are expected not to be office-only below.
TEST(RedirectRule, OfficeOnlyLocationsArePrefixes) {
  for (const char* location : {"/", "/welcome", "/zyra", "/deklarimet", "/librat-atk", "/analiza", "/foto-ne-excel",
                               "/importo", "/companies", "/companies/x/fiscal", "/raporto", "/zyrat"})
    EXPECT_TRUE(appRoutes().needsAt(QString::fromUtf8(location)).officeOnly) << location;
  for (const char* location : {"/klienti", "/sales", "/welcome/x", "/settings", "/aplikimi", "/biznesi-im", "/instalo"})
    EXPECT_FALSE(appRoutes().needsAt(QString::fromUtf8(location)).officeOnly) << location;
}

// Here the slash counts: /ftesa alone and /capturex/t are not open, while /ftesa/a/b is, at more
// than one level down.
TEST(RedirectRule, LinksFromOutsideAreOpenBelowTheirPrefix) {
  for (const char* location : {"/ftesa/t", "/capture/t", "/ftesa/a/b"})
    EXPECT_TRUE(appRoutes().needsAt(QString::fromUtf8(location)).anybody) << location;
  // /sign-in is not marked for anybody, though the table of cases lets a visitor stay there; that
  // permission doesn't come from this flag.
  for (const char* location : {"/ftesa", "/capturex/t", "/sign-in"})
    EXPECT_FALSE(appRoutes().needsAt(QString::fromUtf8(location)).anybody) << location;
}

}  // namespace
}  // namespace vt
