/*
 * Drives the whole application shell through a real RouterView over a local backend and checks
 * what a user would see in the menus, titles, crumbs, dialogs and layout. A test calls start,
 * which builds the provider container, the router and the view in that order, then acts through
 * providers or simulated input, calls settle and looks widgets up by object name. stop takes the
 * three down again so that one test can go through several modes or imitate a restart. The
 * preferences store outlives stop, which is how stored choices reach the next start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include "app/app_route_table.h"
#include "features/auth/data/staff_flag.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/acting_as_company.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/companies/presentation/company_card.h"
#include "navigation/app_router.h"
#include "navigation/router_view.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/locale_controller.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "shell/app_shell.h"
#include "shell/shell_compact.h"
#include "shell/shell_rail.h"
#include "support/temporary_preferences.h"
#include "support/test_user.h"
#include "ui/rail_toggle.h"

namespace vt {
namespace {

using test::testUserProvider;

// The office user has neither a role nor a company of his own; the owner below is tied to c2.
// Acting uses c1, so a title that shows the wrong company is noticed.
const AppUser kOfficeUser{.id = QStringLiteral("u1"), .name = QStringLiteral("Ana Berisha"),
                          .email = QStringLiteral("ana@example.com"), .teamId = QStringLiteral("f1")};
const AppUser kOwner{.id = QStringLiteral("o1"), .teamId = QStringLiteral("f1"), .role = QStringLiteral("owner"),
                     .companyId = QStringLiteral("c2")};
// The companies differ in their modules, which is what makes their menus differ. Both belong to
// f1, the team of the two users.
const QList<Company> kCompanies = {
    Company{.id = QStringLiteral("c1"), .firmId = QStringLiteral("f1"), .name = QStringLiteral("Alfa"),
            .modules = {CompanyModule::accounting}},
    Company{.id = QStringLiteral("c2"), .firmId = QStringLiteral("f1"), .name = QStringLiteral("Beta"),
            .modules = {CompanyModule::sef}},
};

// The mode acting is the office user after entering company c1, not a third kind of user.
enum class Mode { office, owner, acting };

// The router's page host over the local backend with two companies; the
// signed-in user comes from the test. The redirect rule is left out: the
// test goes where it wants.
class AppShellTest : public ::testing::Test {
 protected:
  // Builds a fresh shell at the given location. Call stop() before a second start: assigning the
  // new container destroys the old one while the previous view would still be alive.
  void start(Mode mode, int width = 1280, const QString& location = QStringLiteral("/")) {
    // The user is the one override that stays variable: it watches testUserProvider, so the set()
    // below takes effect after the container exists. Staff flag and company list are fixed values,
    // so nothing has to be loaded first.
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(store),
        backendProvider.overrideWithValue(Backend::local),
        currentUserProvider.overrideWith([](Ref& ref) { return ref.watch(testUserProvider); }),
        isStaffProvider.overrideWith([](Ref&) { return Future<bool>::value(false); }),
        companiesStreamProvider.overrideWithValue(kCompanies),
    });
    container->notifier(testUserProvider).set(mode == Mode::owner ? kOwner : kOfficeUser);
    if (mode == Mode::acting) container->notifier(actingAsCompanyProvider).enter(QStringLiteral("c1"));
    // The language is set and awaited before the view exists, since the expected labels are in
    // English.
    waitFor(container->notifier(localeControllerProvider).set(QStringLiteral("en")));
    router = std::make_unique<AppRouter>(appRouteTable(), location);
    view = std::make_unique<RouterView>(*container, *router);
    view->resize(width, 800);
    view->QWidget::show();
    settle();
  }

  // Takes things down in reverse order of their creation, the view first because it was built on
  // the other two. Events still queued are run before the container goes, so that late work finds
  // it alive.
  void stop() {
    view.reset();
    router.reset();
    drainEvents();
    container.reset();
  }

  void settle() {
    // Handling one round of events can queue the next, for instance a provider change followed by
    // a layout, so a single pass might stop halfway.
    for (int i = 0; i < 5; ++i) drainEvents();
  }

  AppShell* shell() const { return view->findChild<AppShell*>(); }
  Rail* sideRail() const { return view->findChild<Rail*>(QStringLiteral("sideRail")); }

  // The texts in the order of the rail's tiles. The side rail must exist, though it may be hidden.
  QStringList railLabels() const {
    QStringList labels;
    for (NavTile* tile : sideRail()->tiles()) labels << tile->text();
    return labels;
  }

  // isVisibleTo asks whether the label would show if the view did, so the result does not depend
  // on the window being on screen. A label that does not exist and one that is hidden both give
  // "<hidden>", which the tables of expected titles use as a value.
  QString shown(const char* objectName) const {
    auto* label = view->findChild<QLabel*>(QString::fromLatin1(objectName));
    return label && label->isVisibleTo(view.get()) ? label->text() : QStringLiteral("<hidden>");
  }

  bool visible(const char* objectName) const {
    auto* widget = view->findChild<QWidget*>(QString::fromLatin1(objectName));
    return widget && widget->isVisibleTo(view.get());
  }

  // Dialogs are windows of their own, so the search runs over the application's top-level widgets
  // and not below the view. Gives null when no visible widget has the name.
  QDialog* openDialog(const char* objectName) const {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QLatin1String(objectName) && widget->isVisible()) return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
  }

  // Must stay ahead of store, whose initialiser uses it.
  test::TemporaryPreferences preferences;
  // What the next start reads; a restart reopens the same file.
  std::shared_ptr<PreferencesStore> store = preferences.store();
  // Members are destroyed from the last to the first, so a test that ends without stop() still
  // loses the view before the router and the container.
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<RouterView> view;
};

// Checks both sides of the boundary: 759 is compact, 760 itself is already wide.
TEST_F(AppShellTest, AWindowNarrowerThan760IsCompact) {
  start(Mode::office, 759);
  EXPECT_TRUE(shell()->isCompactLayout());
  EXPECT_FALSE(sideRail()->isVisibleTo(view.get()));
  EXPECT_TRUE(visible("bottomBar"));
  EXPECT_EQ(shown("officeTitleName"), "Zyra demo");

  // Resizes the view that is already open, so the shell has to change its layout while running and
  // not just when it is built.
  view->resize(760, 800);
  settle();
  EXPECT_FALSE(shell()->isCompactLayout());
  EXPECT_TRUE(sideRail()->isVisibleTo(view.get()));
  EXPECT_FALSE(visible("bottomBar"));
  EXPECT_TRUE(visible("clientSearchField"));
}

TEST_F(AppShellTest, EachModeHasItsMenuAndTitle) {
  const QStringList officeMenu = {"Companies", "Office board", "Import", "Settings", "Declarations", "ATK books",
                                  "Financial statements", "Profit/loss analysis", "Depreciation",
                                  "Install the app", "Report a problem"};
  const QStringList alfaMenu = {"Dashboard", "Sales invoices", "Purchases", "Bank & cash", "Customers & suppliers",
                                "Items", "Payroll", "Rent", "Fixed assets", "Ledger", "Cards & reports",
                                "Audit log", "VAT", "Reports", "Deadlines", "Settings"};
  const QStringList betaMenu = {"Dashboard", "Sales invoices", "Customers & suppliers", "Items", "Settings"};
  // The title is the text of ownerTitleName, which the office does not see, hence "<hidden>". When
  // acting, the office user gets the company's menu and title, loses the client search and sees
  // the banner.
  const struct {
    Mode mode;
    QStringList menu;
    const char* title;
    bool search;
    bool banner;
  } cases[] = {
      {Mode::office, officeMenu, "<hidden>", true, false},
      {Mode::owner, betaMenu, "Beta", false, false},
      {Mode::acting, alfaMenu, "Alfa", false, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(static_cast<int>(each.mode));
    start(each.mode);
    EXPECT_EQ(railLabels(), each.menu);
    EXPECT_EQ(shown("ownerTitleName"), each.title);
    EXPECT_EQ(visible("clientSearchField"), each.search);
    EXPECT_EQ(visible("actingBanner"), each.banner);
    if (each.banner) {
      EXPECT_EQ(shown("actingCompanyName"), "Alfa");
    }
    stop();
  }
}

TEST_F(AppShellTest, AnOwnerIsSwitchedToHisOwnCompanyAndTheChoiceIsStored) {
  // Stored before start(), so that the shell comes up with a company other than the owner's c2 and
  // has something to correct.
  waitFor(PreferencesService(store).writeCompanyId(QStringLiteral("c1")));
  start(Mode::owner, 1280, QStringLiteral("/klienti"));
  EXPECT_EQ(PreferencesService(store).readCompanyId(), "c2");
  EXPECT_EQ(shown("ownerTitleName"), "Beta");
  // The compact bottom bar of a fiscal-only company.
  view->resize(400, 800);
  // 400 is below the limit of 760, so the bottom bar has replaced the side rail once the events
  // are through.
  settle();
  QStringList bottom;
  for (shell::BottomEntry* entry : view->findChild<shell::BottomBar*>()->destinations()) bottom << entry->text();
  EXPECT_EQ(bottom, QStringList({"Dashboard", "Sales invoices", "Items", "Menu"}));
  EXPECT_TRUE(view->findChild<shell::BottomBar*>()->destinations().first()->isSelected());
}

TEST_F(AppShellTest, OnAClientsPageTheOfficeSeesTheCrumbAndNoSideMenu) {
  start(Mode::office, 1280, QStringLiteral("/klientet/c1"));
  // Selects the company in addition to opening its location, since the crumb is expected to name
  // it.
  waitFor(container->notifier(selectedCompanyIdProvider).select(QStringLiteral("c1")));
  settle();
  EXPECT_FALSE(sideRail()->isVisibleTo(view.get()));
  EXPECT_TRUE(visible("crumbCompanies"));
  EXPECT_EQ(shown("crumbCompany"), "Alfa");
  EXPECT_TRUE(visible("clientSearchField"));
}

// How close the pixels of `widget` come to `colour`: the smallest sum of the
// channels' differences.
int nearestTo(QWidget& widget, const QColor& colour) {
  // The nearest pixel is taken, not an average, because the background fills much of an icon and
  // its edges are blended. A pixel (12, 18, 30) against the colour (10, 20, 30) gives 2 + 2 + 0 =
  // 4; the start value of 765 is the largest possible difference.
  const QImage image = widget.grab().toImage();
  int nearest = 3 * 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      nearest = std::min(nearest, std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                      std::abs(pixel.blue() - colour.blue()));
    }
  return nearest;
}

TEST_F(AppShellTest, TheTitleAndCrumbIconsTakeTheColourOfTheThemeSwitchedTo) {
  // The colour is a function of the theme, as the expected value changes with each switch.
  const struct {
    Mode mode;
    const char* location;
    const char* icon;
    ThemeColour colour;
  } cases[] = {
      {Mode::owner, "/klienti", "ownerTitleIcon", [](const AppTheme& look) { return look.colors().onSurface; }},
      {Mode::office, "/klientet/c1", "crumbChevron", [](const AppTheme& look) { return look.colors().outline; }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.icon);
    start(each.mode, 1280, QString::fromLatin1(each.location));
    waitFor(container->notifier(selectedCompanyIdProvider).select(QStringLiteral("c1")));
    settle();
    auto* icon = view->findChild<QWidget*>(QString::fromLatin1(each.icon));
    ASSERT_TRUE(icon);
    // Light comes twice: returning to it shows that the icon follows every switch and does not
    // keep the colour of an earlier one.
    for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark(), &AppTheme::light()}) {
      AppTheme::apply(*theme);
      settle();
      // Of the possible 765, a difference below 40 leaves room for smoothed edges.
      EXPECT_LT(nearestTo(*icon, each.colour(*theme)), 40) << (theme->isDark() ? "dark" : "light");
    }
    // The theme is set for the whole process and stop() does not undo it, so the loop leaves dark
    // in place for what runs next.
    AppTheme::apply(AppTheme::dark());
    stop();
  }
}

TEST_F(AppShellTest, OpeningTheSecondCompanyFromTheHomeSelectsItAndNamesItInTheHeader) {
  start(Mode::office);
  // The card's object name carries the company id, so the test picks the second company without
  // relying on the order of the cards.
  auto* card = view->findChild<CompanyCard*>(QStringLiteral("company-card:c2"));
  ASSERT_TRUE(card);
  QTest::mouseClick(card, Qt::LeftButton);
  settle();
  EXPECT_EQ(router->location(), "/klientet/c2");
  EXPECT_EQ(container->read(selectedCompanyIdProvider), QStringLiteral("c2"));
  EXPECT_EQ(shown("clientHeaderName"), "Beta");
  EXPECT_EQ(shown("crumbCompany"), "Beta");
}

TEST_F(AppShellTest, AClientLocationNamingNoListedCompanySaysSoInTheUsersLanguage) {
  const struct {
    const char* language;
    const char* title;
  } cases[] = {{"en", "Company not found"}, {"sq", "Kompania nuk u gjet"}, {"sr", "Firma nije pronađena"}};
  // The shell is started once and the language changed under it, so the message has to be
  // translated while it is on screen.
  start(Mode::office, 1280, QStringLiteral("/klientet/gone"));
  for (const auto& each : cases) {
    waitFor(container->notifier(localeControllerProvider).set(QString::fromLatin1(each.language)));
    settle();
    EXPECT_TRUE(visible("clientFrameEmpty")) << each.language;
    EXPECT_FALSE(visible("clientHeader")) << each.language;
    const QStringList texts = [&] {
      QStringList all;
      for (QLabel* label : view->findChild<QWidget*>(QStringLiteral("clientFrameEmpty"))->findChildren<QLabel*>())
        all << label->text();
      return all;
    }();
    // The titles hold letters outside Latin-1, such as the đ in "pronađena", so they are decoded
    // as UTF-8, unlike the object names and language codes.
    EXPECT_TRUE(texts.contains(QString::fromUtf8(each.title))) << texts.join(" | ").toStdString();
  }
  // An unknown id in the location must not become the selected company.
  EXPECT_NE(container->read(selectedCompanyIdProvider), QStringLiteral("gone"));
}

TEST_F(AppShellTest, ControlKOpensTheClientSearchInEveryMode) {
  for (Mode mode : {Mode::office, Mode::owner, Mode::acting}) {
    SCOPED_TRACE(static_cast<int>(mode));
    start(mode);
    view->activateWindow();
    // Qt delivers a shortcut only in the active window, so the key press has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QTest::keyClick(view.get(), Qt::Key_K, Qt::ControlModifier);
    settle();
    QDialog* search = openDialog("clientSearchDialog");
    ASSERT_NE(search, nullptr);
    // Closes the dialog before stop(), so that none is left over to be found in the next mode.
    search->reject();
    settle();
    EXPECT_EQ(openDialog("clientSearchDialog"), nullptr);
    stop();
  }
}

TEST_F(AppShellTest, TheCollapsedRailSurvivesARestart) {
  start(Mode::office);
  EXPECT_FALSE(sideRail()->isIconRail());
  auto* toggle = sideRail()->findChild<RailToggle*>(QStringLiteral("railToggle"));
  QTest::mouseClick(toggle, Qt::LeftButton);
  settle();
  EXPECT_TRUE(sideRail()->isIconRail());
  // The collapsed rail is 64 pixels wide and shows icons; its tiles keep their texts, which is why
  // railLabels() still works after the restart.
  EXPECT_EQ(sideRail()->width(), 64);
  stop();

  // The store is replaced between stop() and start(), because start() hands the current one to the
  // new container. The collapsed state can then come only from the reopened file.
  store = preferences.reopen();
  start(Mode::office);
  EXPECT_TRUE(sideRail()->isIconRail());
  EXPECT_EQ(railLabels().first(), "Companies");
}

TEST_F(AppShellTest, SwitchingTheLanguageRelabelsTheMenusAtOnce) {
  start(Mode::office);
  EXPECT_EQ(railLabels().mid(0, 3), QStringList({"Companies", "Office board", "Import"}));
  // The result of set() is not awaited here, unlike in start(); handling the events has to be
  // enough for the labels to change.
  container->notifier(localeControllerProvider).set(QStringLiteral("sq"));
  settle();
  EXPECT_EQ(railLabels().mid(0, 3), QStringList({"Kompanitë", "Paneli i zyrës", "Importo"}));
  container->notifier(localeControllerProvider).set(QStringLiteral("sr"));
  settle();
  EXPECT_EQ(railLabels().mid(0, 3), QStringList({"Firme", "Tabla kancelarije", "Uvoz"}));
}

}  // namespace
}  // namespace vt
