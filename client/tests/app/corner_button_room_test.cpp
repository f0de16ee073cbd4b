/*
 * Builds the whole program window over the local demonstration data, once for each page, tab and
 * width in a table, and checks that the corner button covers neither text nor a last table row. A
 * case sets language, user and company first, then opens the page, switches its tab and scrolls to
 * the end; positions are measured only after that has settled. All rectangles are compared in the
 * window's coordinates and cut down to what the ancestors leave in view.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>

#include "app/app.h"
#include "app/go_router.h"
#include "navigation/router_view.h"
#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/domain/demo_seed.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/settle.h"
#include "support/temporary_preferences.h"
#include "support/test_user.h"

namespace vt {
namespace {

// The full rectangle of `widget`, even where a scroll area hides part of it. `window` must be an
// ancestor of `widget`, as mapTo requires.
QRect onWindow(const QWidget* widget, const QWidget* window) {
  return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// What of `widget` its ancestors leave in view (a scrolled-out part is not).
QRect inView(const QWidget* widget, const QWidget* window) {
  QRect shown = onWindow(widget, window);
  // Each ancestor below the window clips the rectangle. A label at y 900 in a viewport that ends
  // at 700 leaves an empty rectangle, which intersects nothing, so scrolled-out text cannot fail
  // the test.
  for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
    shown &= onWindow(up, window);
  return shown;
}

void settle(int ms) { test::settle(std::chrono::milliseconds(ms)); }

struct Case {
  const char* route;
  const char* tabs;  // the page's tab bar to switch, or none
  int tab;
  int width;
};

// Pages whose last figures lay under the corner button: scrolled to their
// ends, no text and no last table row is under it, at every width.
TEST(CornerButtonRoom, NoFigureLiesUnderTheCornerButtonAtAnyWidth) {
  const Case cases[] = {
      {"/reports", "reportsTabs", 4, 1500}, {"/reports", "reportsTabs", 4, 420}, {"/reports", "reportsTabs", 1, 760},
      {"/reports", "reportsTabs", 1, 420},  {"/vat", nullptr, 0, 1500},         {"/vat", nullptr, 0, 420},
      {"/ledger", "ledgerTabs", 0, 420},    {"/ledger", "ledgerTabs", 1, 760},  {"/kartelat", nullptr, 0, 420},
      {"/kartelat", nullptr, 0, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " tab " + std::to_string(c.tab) + " at " + std::to_string(c.width));
    // Declared before the container and the window, so that the preferences are destroyed last.
    // Each case gets its own set, and nothing carries over from one page to the next.
    test::TemporaryPreferences preferences;
    ProviderContainer container({
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        backendProvider.overrideWithValue(Backend::local),
        currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(test::testUserProvider); }),
        // No sign-in state arrives, so the redirect rule leaves the page alone.
        authStateChangesProvider.overrideWith([](Ref&) { return StreamController<std::optional<AppUser>>().stream(); }),
    });
    waitFor(container.notifier(localeControllerProvider).set(QStringLiteral("en")));
    container.notifier(test::testUserProvider).set(demoUser());
    waitFor(container.notifier(selectedCompanyIdProvider).select(demoTradeId));
    MirovaldApp window(container);
    window.resize(c.width, 800);
    window.show();
    settle(200);
    container.read(goRouterProvider)->go(QString::fromLatin1(c.route));
    settle(300);
    ASSERT_TRUE(window.routerView()->currentPage());
    SCOPED_TRACE(window.routerView()->currentPage()->objectName().toStdString());
    // A resize is only a request: a page with a larger least width would keep the window wider,
    // and the overlap would be measured at another width than the case names.
    ASSERT_EQ(window.width(), c.width) << "the page holds the window wider";
    if (c.tabs) {
      auto* bar = window.findChild<QTabBar*>(QString::fromLatin1(c.tabs));
      ASSERT_TRUE(bar);
      bar->setCurrentIndex(c.tab);
      settle(200);
    }
    // This follows the tab switch, because hidden areas are skipped and the chosen tab's areas
    // must be showing to be scrolled.
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>())
      if (area->isVisible()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    settle(100);

    QWidget* button = nullptr;
    for (QWidget* candidate : window.findChildren<QWidget*>(QStringLiteral("assistantFab")))
      if (candidate->isVisible() && candidate->x() >= 0) button = candidate;
    ASSERT_TRUE(button);
    const QRect corner = onWindow(button, &window);

    for (QLabel* label : window.findChildren<QLabel*>()) {
      // Labels inside the button itself would always intersect it, so they are left out.
      if (!label->isVisible() || label->text().trimmed().isEmpty() || button->isAncestorOf(label)) continue;
      EXPECT_FALSE(inView(label, &window).intersects(corner))
          << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
      // Without rows there is no last one, and the index below would be asked for row -1.
      if (!view->isVisible() || !view->model() || view->model()->rowCount() == 0) continue;
      const QRect last = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0));
      // visualRect covers the first column only, so the row is widened to the viewport: a cell at
      // top 560 and 32 high in a viewport 380 wide gives a row of 380 by 32.
      const QRect row(view->viewport()->mapTo(&window, QPoint(0, last.top())), QSize(view->viewport()->width(), last.height()));
      EXPECT_FALSE((row & inView(view->viewport(), &window)).intersects(corner)) << view->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace vt
