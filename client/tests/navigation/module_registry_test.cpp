/*
 * Checks how routes and typed entries gathered in a ModuleRegistry come out again. Routes are
 * added in any order, and routeTable then joins children to their named parents and yields a
 * RouteTable, which the tests ask for full paths, matches, needs and client locations. Typed lists
 * follow another rule: they can be taken before their entries are added.
 */
#include "navigation/module_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vt {
namespace {

// Copies just the needs and the client flag and leaves the page builder empty, since these tests
// look routes up without building a page.
RouteDef named(const char* path, const char* name, RouteOptions options = {}) {
  RouteDef route{.path = QString::fromLatin1(path), .name = QString::fromLatin1(name), .build = {}};
  route.needs = options.needs;
  route.clientPage = options.clientPage;
  return route;
}

TEST(ModuleRegistry, ChildrenGoBelowTheirParentWhicheverModuleCameFirst) {
  ModuleRegistry app;
  // A module added before the one that owns the parent route.
  app.addChildRoute(QStringLiteral("clientPage"), named("kontimi", "clientAccountMapping"));
  app.addShellRoute(named("/klientet/:companyId", "clientPage"));
  app.addOutsideRoute(named("/sign-in", "signIn"));
  app.addChildRoute(QStringLiteral("clientAccountMapping"), named("edit", "mappingEdit"));

  const RouteTable table = app.routeTable({}, {});
  EXPECT_EQ(table.fullPathOf(QStringLiteral("mappingEdit")), QStringLiteral("/klientet/:companyId/kontimi/edit"));
  ASSERT_TRUE(table.match(QStringLiteral("/klientet/c1/kontimi")));
  EXPECT_TRUE(table.match(QStringLiteral("/klientet/c1/kontimi"))->inShell);
  EXPECT_FALSE(table.match(QStringLiteral("/sign-in"))->inShell);

  // Adding a child with an unknown parent passes without complaint; the throw comes when the table
  // is built, once the parents are due to be known.
  app.addChildRoute(QStringLiteral("nowhere"), named("x", "orphan"));
  EXPECT_THROW(app.routeTable({}, {}), std::logic_error);
}

struct Tab {
  int order;
};

TEST(ModuleRegistry, AListTakenEarlyShowsEntriesAddedLater) {
  ModuleRegistry app;
  const auto tabs = app.list<Tab>();
  app.add(Tab{2});
  app.add(Tab{1});
  ASSERT_EQ(tabs->size(), 2);
  // Entries keep the order they were added in: 2 went in first, so index 1 holds 1.
  EXPECT_EQ(tabs->at(1).order, 1);
  // Lists are kept apart by type, so the tabs do not show up among the ints.
  EXPECT_TRUE(app.list<int>()->isEmpty());
}

TEST(RouteTable, NeedsHoldAtTheRouteAndBelowItsPathWhenAskedTo) {
  ModuleRegistry app;
  app.addOutsideRoute(named("/ftesa/:token", "invitation", {.needs = {.anybody = true, .below = true}}));
  app.addOutsideRoute(named("/welcome", "welcome", {.needs = {.officeOnly = true}}));
  app.addShellRoute(named("/zyra", "officeBoard", {.needs = {.officeOnly = true, .below = true}}));
  app.addShellRoute(named("/sales", "sales", {.clientPage = true}));
  app.addShellRoute(named("/klientet/:companyId", "clientPage", {.clientPage = true}));
  const RouteTable table = app.routeTable({}, {});

  struct Case {
    const char* path;
    bool anybody;
    bool officeOnly;
    bool client;
  };
  const Case cases[] = {
      {"/ftesa/t", true, false, false},   {"/ftesa/a/b", true, false, false}, {"/ftesa", false, false, false},
      {"/welcome", false, true, false},   {"/welcome/x", false, false, false}, {"/zyra", false, true, false},
      {"/zyra/x", false, true, false},    {"/zyrat", false, true, false},      {"/sales/new", false, false, true},
      {"/klientet/c1", false, false, true}, {"/", false, false, false},
  };
  // With below set, needs reach past the route by leading text, so "/zyrat" is held to those of
  // "/zyra". Without it they stop at the route: "/welcome/x" has none. "/ftesa" lacks the token
  // and matches nothing.
  for (const Case& each : cases) {
    const RouteNeeds needs = table.needsAt(QString::fromLatin1(each.path));
    EXPECT_EQ(needs.anybody, each.anybody) << each.path;
    EXPECT_EQ(needs.officeOnly, each.officeOnly) << each.path;
    EXPECT_FALSE(needs.below) << each.path;
    EXPECT_EQ(table.isClientLocation(QString::fromLatin1(each.path)), each.client) << each.path;
  }
}

}  // namespace
}  // namespace vt
