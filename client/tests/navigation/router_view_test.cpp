/*
 * Drives a RouterView through an AppRouter with a deliberately awkward route table and looks at
 * which page ends up on show. Each test calls go on the router, which applies the redirect and
 * lets the view build the page, and then reads currentPage at once, without running events. Object
 * names given to the widgets tell the pages apart.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <stdexcept>

#include "navigation/app_router.h"
#include "navigation/router_view.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

QWidget* named(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromUtf8(name));
  return page;
}

// A small table of its own: pages that fail, that navigate while they are
// built, and a redirect that never settles.
RouteTable oddTable() {
  RouteTable table;
  table.outside = {
      {QStringLiteral("/a"), QStringLiteral("a"), [](const PageContext&) { return named("a"); }},
      {QStringLiteral("/boom"), QStringLiteral("boom"),
       [](const PageContext&) -> QWidget* { throw std::runtime_error("no rows"); }},
      {QStringLiteral("/jump"), QStringLiteral("jump"),
       [](const PageContext& page) {
         // Navigates before this builder has returned, so the page returned below already belongs
         // to a location that was left.
         page.router.go(QStringLiteral("/a"));
         return named("jump");
       }},
  };
  table.notFound = [](const PageContext&) { return named("notFound"); };
  return table;
}

// Sends two locations to each other without end; other paths get nullopt, which means no redirect.
std::optional<QString> pingPong(const QString& path) {
  if (path == "/ping") return QStringLiteral("/pong");
  if (path == "/pong") return QStringLiteral("/ping");
  return std::nullopt;
}

class RouterViewTest : public ::testing::Test {
 protected:
  // Members are built from top to bottom: the container needs the preferences store, and the view
  // needs both container and router. Destruction runs the other way, so the view goes first.
  test::TemporaryPreferences preferences;
  ProviderContainer container{std::vector<Override>{sharedPreferencesProvider.overrideWithValue(preferences.store())}};
  AppRouter router{oddTable(), QStringLiteral("/a"), pingPong};
  RouterView view{container, router};
};

TEST_F(RouterViewTest, APageThatFailsToBuildSaysSoInsteadOfEndingTheProgram) {
  router.go(QStringLiteral("/boom"));
  QWidget* failed = view.currentPage();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->objectName(), "pageFailed");
  bool saysWhy = false;
  for (QLabel* label : failed->findChildren<QLabel*>()) saysWhy = saysWhy || label->text().contains("no rows");
  EXPECT_TRUE(saysWhy);
  router.go(QStringLiteral("/a"));
  EXPECT_EQ(view.currentPage()->objectName(), "a");
}

TEST_F(RouterViewTest, APageThatNavigatesWhileBuiltGivesWayToTheNewLocation) {
  router.go(QStringLiteral("/jump"));
  EXPECT_EQ(router.location(), "/a");
  EXPECT_EQ(view.currentPage()->objectName(), "a");
  // One page is left in the view, so the "jump" widget was not kept beside "a".
  EXPECT_EQ(view.count(), 1);
}

TEST_F(RouterViewTest, ARedirectLoopStopsAndShowsWhereItStopped) {
  router.go(QStringLiteral("/ping"));
  // Where the loop is cut off is left open; either end will do, as neither has a route and both
  // show notFound.
  EXPECT_TRUE(router.location() == "/ping" || router.location() == "/pong");
  EXPECT_EQ(view.currentPage()->objectName(), "notFound");
}

}  // namespace
}  // namespace vt
