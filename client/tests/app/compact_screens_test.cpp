#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <tuple>

#include "app/app.h"
#include "app/go_router.h"
#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/domain/demo_seed.h"
#include "features/rentacar/presentation/rental_dialogs.h"
#include "features/rentacar/presentation/rent_timeline.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "support/settle.h"
#include "support/shown_whole.h"
#include "support/temporary_preferences.h"
#include "support/test_user.h"
#include "ui/app_pill.h"

namespace vt {
namespace {

using test::cutIn;
using test::cutOf;

void settle(int ms) { test::settle(std::chrono::milliseconds(ms)); }

// The program's window over the local demonstration data, the
// demonstration user signed in and `company` selected.
struct DemoWindow {
  explicit DemoWindow(const QString& company)
      : container({
            sharedPreferencesProvider.overrideWithValue(preferences.store()),
            backendProvider.overrideWithValue(Backend::local),
            currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(test::testUserProvider); }),
            // No sign-in state arrives, so the redirect rule leaves the page alone.
            authStateChangesProvider.overrideWith(
                [](Ref&) { return StreamController<std::optional<AppUser>>().stream(); }),
        }) {
    container.notifier(test::testUserProvider).set(demoUser());
    waitFor(container.notifier(selectedCompanyIdProvider).select(company));
    window = std::make_unique<MirovaldApp>(container);
  }

  // Shows the window `width` wide on `route`, in `language` when one is named.
  void open(int width, int height, const char* route, const char* language = nullptr) {
    if (language) waitFor(container.notifier(localeControllerProvider).set(QString::fromLatin1(language)));
    window->resize(width, height);
    window->show();
    settle(200);
    container.read(goRouterProvider)->go(QString::fromLatin1(route));
    settle(400);
  }

  test::TemporaryPreferences preferences;
  ProviderContainer container;
  std::unique_ptr<MirovaldApp> window;
};

struct Case {
  const char* route;
  const QString& company;
  const char* tab;  // a chip of the page to press first, or none
  int width;
  const char* language;
  const char* part;   // where nothing may be cut
  QStringList names;  // only these of it; all when empty
};

// Each page at the width where its texts were cut or scrolled sideways:
// now every text and action of the named part shows whole.
TEST(CompactScreens, NothingIsCutOrScrolledSidewaysAtTheWidthWhereItWas) {
  const Case cases[] = {
      {"/rent-a-car", demoConsultingId, nullptr, 420, "sq", "pageHeader", {}},
      {"/rent-a-car", demoConsultingId, nullptr, 420, "sq", "rentSummaryStrip", {}},
      {"/rent-a-car", demoConsultingId, nullptr, 420, "en", "rentSummaryStrip", {}},
      {"/rent-a-car", demoConsultingId, nullptr, 760, "sr", "rentSummaryStrip", {}},
      {"/rent-a-car", demoConsultingId, nullptr, 420, "sr", "deskGroups", {"vehicleState", "vehiclePrice"}},
      {"/rent-a-car", demoConsultingId, "rentTab:fleet", 1500, "sr", "fleetBoardGrid", {"vehicleState", "vehiclePrice"}},
      {"/rent-a-car", demoConsultingId, "rentTab:fleet", 760, "sq", "fleetBoardGrid", {"vehicleState", "vehiclePrice"}},
      {"/rent-a-car", demoConsultingId, nullptr, 420, "sq", "deskGroups", {"vehicleRentalTimes"}},
      // A free car's next rental: its number and customer, its time whole.
      {"/rent-a-car", demoConsultingId, nullptr, 420, "sr", "deskGroupFree", {"vehicleRental", "vehicleRentalTimes"}},
      {"/rent-a-car", demoConsultingId, nullptr, 420, "sq", "deskGroupFree", {"vehicleRental", "vehicleRentalTimes"}},
      {"/rent-a-car", demoConsultingId, "rentTab:fleet", 1500, "en", "fleetBoardGrid", {"vehicleRentalTimes"}},
      {"/zyra", demoTradeId, nullptr, 420, "sq", "demoBand", {}},
      {"/zyra", demoTradeId, nullptr, 420, "sr", "demoBand", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + c.part + " at " + std::to_string(c.width) + " in " + c.language);
    test::TemporaryPreferences preferences;
    ProviderContainer container({
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        backendProvider.overrideWithValue(Backend::local),
        currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(test::testUserProvider); }),
        // No sign-in state arrives, so the redirect rule leaves the page alone.
        authStateChangesProvider.overrideWith([](Ref&) { return StreamController<std::optional<AppUser>>().stream(); }),
    });
    waitFor(container.notifier(localeControllerProvider).set(QString::fromLatin1(c.language)));
    container.notifier(test::testUserProvider).set(demoUser());
    waitFor(container.notifier(selectedCompanyIdProvider).select(c.company));
    MirovaldApp window(container);
    window.resize(c.width, 900);
    window.show();
    settle(200);
    container.read(goRouterProvider)->go(QString::fromLatin1(c.route));
    settle(300);
    ASSERT_TRUE(window.routerView()->currentPage());
    if (c.tab) {
      auto* chip = window.findChild<QAbstractButton*>(QString::fromLatin1(c.tab));
      ASSERT_TRUE(chip);
      chip->click();
      settle(300);
    }
    ASSERT_EQ(window.width(), c.width) << "the page holds the window wider";

    QWidget* part = nullptr;
    for (QWidget* candidate : window.findChildren<QWidget*>(QString::fromLatin1(c.part)))
      if (candidate->isVisible()) part = candidate;
    ASSERT_TRUE(part);
    QStringList cut;
    QList<QWidget*> widgets = part->findChildren<QWidget*>();
    widgets.prepend(part);
    int looked = 0;
    for (const QWidget* widget : widgets) {
      if (!widget->isVisible() || (!c.names.isEmpty() && !c.names.contains(widget->objectName()))) continue;
      ++looked;
      if (const QString found = cutOf(widget, &window); !found.isEmpty()) cut.append(found);
    }
    EXPECT_GT(looked, 0);
    EXPECT_EQ(cut, QStringList());
  }
}

// The visible buttons of `part` that overlap one another on the window.
QStringList overlapsIn(const QWidget* part, const QWidget* window) {
  QList<std::pair<QString, QRect>> shown;
  for (const QAbstractButton* button : part->findChildren<QAbstractButton*>())
    if (button->isVisible() && !button->text().isEmpty())
      shown.append({button->text(), QRect(button->mapTo(window, QPoint(0, 0)), button->size())});
  QStringList found;
  for (qsizetype i = 0; i < shown.size(); ++i)
    for (qsizetype j = i + 1; j < shown.size(); ++j)
      if (shown[i].second.intersects(shown[j].second)) found.append(shown[i].first + QStringLiteral(" / ") + shown[j].first);
  return found;
}

// The cards page at 420: its tabs, presets and export buttons each show
// whole and apart, the ledger's rows fit its width and so do the dates to
// choose.
TEST(CompactScreens, TheCardsPageShowsItsChipsApartAndItsLedgerWithinTheWidth) {
  for (const char* language : {"en", "sq", "sr"}) {
    SCOPED_TRACE(language);
    DemoWindow demo(demoTradeId);
    demo.open(420, 860, "/kartelat", language);
    MirovaldApp& window = *demo.window;
    ASSERT_EQ(window.width(), 420) << "the page holds the window wider";
    QWidget* page = window.findChild<QWidget*>(QStringLiteral("CardsScreen"));
    ASSERT_TRUE(page);
    EXPECT_EQ(overlapsIn(page, &window).join(u'\n').toStdString(), "");
    for (const char* part : {"pageHeader", "cardsTabs", "cardsPresets", "cardsChooseDates"}) {
      auto* shown = page->findChild<QWidget*>(QString::fromLatin1(part));
      ASSERT_TRUE(shown) << part;
      EXPECT_EQ(cutIn(shown, &window).join(u'\n').toStdString(), "") << part;
    }
    auto* ledger = page->findChild<QScrollArea*>(QStringLiteral("cardsLedger"));
    ASSERT_TRUE(ledger);
    ASSERT_TRUE(ledger->isVisible());
    // Closed, and with the first account's card open.
    for (const bool opened : {false, true}) {
      SCOPED_TRACE(opened ? "opened" : "closed");
      if (opened) {
        auto* header = ledger->findChild<QWidget*>(QStringLiteral("accountBlockHeader"));
        ASSERT_TRUE(header);
        QTest::mouseClick(header, Qt::LeftButton);
        settle(200);
        ASSERT_TRUE(ledger->findChild<QWidget*>(QStringLiteral("accountBlockBody")));
      }
      EXPECT_FALSE(ledger->horizontalScrollBar()->isVisible());
      EXPECT_LE(ledger->widget()->width(), ledger->viewport()->width());
    }

    // The dates to choose stand within the window's width.
    auto* chooseDates = page->findChild<QAbstractButton*>(QStringLiteral("cardsChooseDates"));
    ASSERT_TRUE(chooseDates);
    chooseDates->click();
    settle(200);
    QDialog* dates = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == u"dateRangeDialog" && top->isVisible()) dates = qobject_cast<QDialog*>(top);
    ASSERT_TRUE(dates);
    EXPECT_LE(dates->width(), 420);
    EXPECT_EQ(cutIn(dates, dates).join(u'\n').toStdString(), "");
    dates->reject();
    settle(100);
  }
}

// The invoices list's search field at 420 stands at its full height, as
// wide as it is on a wide window or as the page leaves it.
TEST(CompactScreens, TheInvoicesSearchFieldIsNotSqueezed) {
  DemoWindow demo(demoTradeId);
  demo.open(420, 860, "/sales");
  MirovaldApp& window = *demo.window;
  ASSERT_EQ(window.width(), 420) << "the page holds the window wider";
  QLineEdit* search = nullptr;
  for (QLineEdit* candidate : window.findChildren<QLineEdit*>(QStringLiteral("invoiceSearch")))
    if (candidate->isVisible()) search = candidate;
  ASSERT_TRUE(search);
  // The field and the status chips beside or under it show whole: none
  // of their ancestors cuts them short, downwards or sideways.
  for (const QWidget* shown : {static_cast<QWidget*>(search), window.findChild<QWidget*>(QStringLiteral("invoiceStatusChips"))}) {
    ASSERT_TRUE(shown);
    for (const QWidget* up = shown->parentWidget(); up && up != &window; up = up->parentWidget())
      EXPECT_TRUE(up->rect().contains(QRect(shown->mapTo(up, QPoint(0, 0)), shown->size())))
          << shown->objectName().toStdString() << " cut by " << up->metaObject()->className();
    EXPECT_EQ(cutIn(shown, &window).join(u'\n').toStdString(), "");
  }
}

// The return dialog at 420 fits the window as a bottom sheet: with a field
// refused, its fields, messages and buttons show whole, nothing scrolled
// sideways.
TEST(CompactScreens, TheReturnDialogFitsTheWindowWithAFieldRefused) {
  for (const char* language : {"en", "sr"}) {
    SCOPED_TRACE(language);
    DemoWindow demo(demoConsultingId);
    demo.open(420, 900, "/rent-a-car", language);
    MirovaldApp& window = *demo.window;
    ASSERT_EQ(window.width(), 420) << "the page holds the window wider";
    const QDate today = QDate::currentDate();
    const QList<VehicleRental> rentals = DemoSeed::rentals(today);
    const QList<FixedAsset> fleet = DemoSeed::fleet(today);
    const auto rental = std::find_if(rentals.begin(), rentals.end(), [](const VehicleRental& r) { return r.id == u"rent-1"; });
    const auto car = std::find_if(fleet.begin(), fleet.end(), [](const FixedAsset& a) { return a.id == u"veh-golf"; });
    ASSERT_NE(rental, rentals.end());
    ASSERT_NE(car, fleet.end());
    std::ignore = showReturnDialog(window.routerView()->currentPage(), demo.container, *rental, *car);
    settle(300);
    QDialog* sheet = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<QDialog*>(top); found && found->isVisible()) sheet = found;
    ASSERT_TRUE(sheet);
    auto* form = sheet->findChild<QWidget*>(QStringLiteral("returnDialog"));
    ASSERT_TRUE(form);
    auto* extras = form->findChild<QLineEdit*>(QStringLiteral("returnExtras"));
    ASSERT_TRUE(extras);
    extras->setText(QStringLiteral("-50"));
    settle(200);
    EXPECT_LE(sheet->width(), 420);
    auto* scroller = qobject_cast<QScrollArea*>(form->parentWidget()->parentWidget());
    ASSERT_TRUE(scroller);
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_LE(form->width(), scroller->viewport()->width());
    EXPECT_EQ(cutIn(form, sheet).join(u'\n').toStdString(), "");
    sheet->reject();
    settle(100);
  }
}

// A window made narrower on a page narrows to the width asked, however wide
// the page's wide layout is, and below the breakpoint the page lays itself
// out compact within it. The page's least width is measured once the window
// has laid out what the narrowing asked: until that layout pass runs, the
// shell's layout still holds the least width it cached in the wide
// arrangement (client menu beside the page), which a fixed wait on a slow
// processor can end before.
TEST(CompactScreens, EveryPageNarrowsToTheWidthAskedAndLaysItselfOutCompact) {
  for (const char* route : {"/klienti", "/reports", "/sales", "/kartelat", "/zyra", "/importo"}) {
    DemoWindow demo(demoTradeId);
    ProviderContainer& container = demo.container;
    MirovaldApp& window = *demo.window;
    window.resize(1280, 860);
    window.show();
    settle(200);
    container.read(goRouterProvider)->go(QString::fromLatin1(route));
    settle(300);
    for (const int width : {700, 600, 420}) {
      SCOPED_TRACE(std::string(route) + " at " + std::to_string(width));
      window.resize(width, 860);
      // Whatever order the layout passes and the page's own switches come
      // in, the window keeps the width asked after each of them.
      for (int pass = 0; pass < 100; ++pass) {
        ASSERT_EQ(window.width(), width) << "the page held the window wider after " << pass << " passes";
        QCoreApplication::sendPostedEvents();
        if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) break;
      }
      settle(200);
      drainEvents();
      ASSERT_EQ(window.width(), width) << "the page holds the window wider";
      QWidget* page = window.routerView()->currentPage();
      ASSERT_TRUE(page);
      EXPECT_TRUE(ResponsiveContext::isCompact(page));
      EXPECT_LE(window.routerView()->minimumSizeHint().width(), width);
    }
  }
}

// The desk's calendar card shows the days that fit it at the least day
// width, never scrolling sideways inside itself; a wide window shows the
// whole fortnight.
TEST(CompactScreens, TheDesksCalendarFitsItsCardAtEveryWidth) {
  for (const int width : {420, 600, 1500}) {
    SCOPED_TRACE(width);
    DemoWindow demo(demoConsultingId);
    ProviderContainer& container = demo.container;
    MirovaldApp& window = *demo.window;
    window.resize(width, 900);
    window.show();
    settle(200);
    container.read(goRouterProvider)->go(QStringLiteral("/rent-a-car"));
    settle(300);
    ASSERT_EQ(window.width(), width) << "the page holds the window wider";
    RentTimeline* timeline = nullptr;
    for (RentTimeline* candidate : window.findChildren<RentTimeline*>())
      if (candidate->isVisible()) timeline = candidate;
    ASSERT_TRUE(timeline);
    EXPECT_FALSE(timeline->horizontalScrollBar()->isVisible());
    EXPECT_LE(timeline->grid()->width(), timeline->viewport()->width());
    const int days = (timeline->grid()->width() - timeline->measures().labelWidth) / timeline->dayWidth();
    EXPECT_GE(days, 7);
    if (width == 1500) {
      EXPECT_EQ(days, 14);
    }
  }
}

// The compact cards page names its client tab in the client's menu bar,
// whatever card or list is open, and the name shows whole.
TEST(CompactScreens, TheCardsPagesMenuBarNamesItsClientTab) {
  for (const char* language : {"en", "sq", "sr"}) {
    SCOPED_TRACE(language);
    test::TemporaryPreferences preferences;
    ProviderContainer container({
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        backendProvider.overrideWithValue(Backend::local),
        currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(test::testUserProvider); }),
        authStateChangesProvider.overrideWith([](Ref&) { return StreamController<std::optional<AppUser>>().stream(); }),
    });
    waitFor(container.notifier(localeControllerProvider).set(QString::fromLatin1(language)));
    container.notifier(test::testUserProvider).set(demoUser());
    waitFor(container.notifier(selectedCompanyIdProvider).select(demoTradeId));
    MirovaldApp window(container);
    window.resize(420, 860);
    window.show();
    settle(200);
    container.read(goRouterProvider)->go(QStringLiteral("/kartelat"));
    settle(400);
    ASSERT_EQ(window.width(), 420) << "the page holds the window wider";
    QAbstractButton* bar = nullptr;
    for (QAbstractButton* candidate : window.findChildren<QAbstractButton*>(QStringLiteral("clientMenuBar")))
      if (candidate->isVisible()) bar = candidate;
    ASSERT_TRUE(bar);
    const QString tab = QLatin1String(language) == QLatin1String("en")   ? QStringLiteral("Account card")
                        : QLatin1String(language) == QLatin1String("sq") ? QStringLiteral("Kartela e llogarisë")
                                                                         : QStringLiteral("Kartica računa");
    EXPECT_TRUE(bar->text().endsWith(tab)) << bar->text().toStdString();
    // The bar draws the title between its icons, 44 on either side.
    const QFont font = AppTheme::current().text(TextRole::titleSmall).font;
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(bar->text()), bar->width() - 88) << bar->text().toStdString();
  }
}

}  // namespace
}  // namespace vt
