/*
 * Checks the route enum and its lookup functions from three sides: names and text forms, the split
 * between absolute and relative paths, and the exact spelling of selected paths. The first two
 * tests walk kAppRoutes, so a route left out of that list would go unchecked; the size check at
 * the start of the first test ties the list to the enum.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "navigation/app_routes.h"

namespace vt {
namespace {

TEST(AppRoutes, EveryValueHasItsOwnNameAndTextForm) {
  // Holds while staffConsole is the last enumerator and values run from zero without gaps.
  EXPECT_EQ(static_cast<std::size_t>(AppRoute::staffConsole) + 1, kAppRoutes.size());
  QSet<QString> names;
  for (AppRoute route : kAppRoutes) {
    EXPECT_FALSE(name(route).isEmpty());
    EXPECT_FALSE(path(route).isEmpty()) << name(route).toStdString();
    EXPECT_EQ(toString(route), "AppRoute." + name(route));
    names.insert(name(route));
  }
  EXPECT_EQ(names.size(), qsizetype(kAppRoutes.size()));
  EXPECT_EQ(name(AppRoute::officeBoard), "officeBoard");
  EXPECT_EQ(toString(AppRoute::rentACar), "AppRoute.rentACar");
}

TEST(AppRoutes, AbsolutePathsAreUniqueAndChildrenAreRelative) {
  QSet<QString> absolute;
  int children = 0;
  for (AppRoute route : kAppRoutes) {
    if (path(route).startsWith('/')) {
      EXPECT_FALSE(absolute.contains(path(route))) << path(route).toStdString();
      absolute.insert(path(route));
    } else {
      ++children;
    }
  }
  // A path without a leading slash counts as a child, so adding or removing a child route changes
  // this number.
  EXPECT_EQ(children, 4);
  EXPECT_EQ(path(AppRoute::saleNew), "new");
  EXPECT_EQ(path(AppRoute::purchaseDetail), ":invoiceId");
}

TEST(AppRoutes, ExactPaths) {
  const std::pair<AppRoute, const char*> cases[] = {
      {AppRoute::home, "/"},
      {AppRoute::officeBoard, "/zyra"},
      {AppRoute::officeStatements, "/pasqyrat-financiare"},
      {AppRoute::photoToExcel, "/foto-ne-excel"},
      {AppRoute::clientPage, "/klientet/:companyId"},
      {AppRoute::clientAccountMapping, "/klientet/:companyId/kontimi"},
      {AppRoute::install, "/instalo"},
  };
  for (const auto& [route, expected] : cases) EXPECT_EQ(path(route), expected) << expected;
}

}  // namespace
}  // namespace vt
