/*
 * Drives the page that lists a user's companies through its real widgets, with provider overrides
 * supplying the data. The tests call start with the companies and overrides, then open the screen,
 * which takes its container and router from the fixture. They find widgets by object name or type,
 * click or type, and call settle before checking what changed. Between them they cover the order
 * and filtering of the cards, the empty and failed states, pending applications, the column count
 * and icon colours after a theme change.
 */
#include "features/companies/presentation/companies_home_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "features/companies/data/company_applications_repository.h"
#include "features/companies/presentation/applications_card.h"
#include "features/companies/presentation/company_card.h"
#include "features/settings/data/firm_settings_repository.h"
#include "platform/theme/app_theme.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"
#include "ui/error_view.h"
#include "ui/page_header.h"

namespace vt {
namespace {

using test::company;

// Hidden cards are skipped, so a card that still exists but was filtered out does not count. The
// names come in the order in which findChildren meets the cards, which the sorting check relies
// on.
QStringList cardNames(const QWidget& screen) {
  QStringList names;
  for (const CompanyCard* card : screen.findChildren<CompanyCard*>())
    if (card->isVisible()) names << card->findChild<QLabel*>("companyName")->text();
  return names;
}

class CompaniesHomeScreenTest : public test::ScreenTest {
 protected:
  std::unique_ptr<CompaniesHomeScreen> open(int width = 1200) {
    auto screen = std::make_unique<CompaniesHomeScreen>(*container, *router);
    screen->resize(width, 900);
    // Qt reports a child as invisible until its window is shown, so without this the visibility
    // checks would fail for every widget.
    screen->show();
    settle();
    return screen;
  }
  // Picks the second label in the header by position, so a label inserted before it would shift
  // what every caller reads.
  static QString subtitle(const QWidget& screen) {
    return screen.findChild<PageHeader*>("homeHeader")->findChildren<QLabel*>().at(1)->text();
  }
};

TEST_F(CompaniesHomeScreenTest, ListsTheActiveCompaniesByNameAndOpensOne) {
  // The archived company must be missing from both the cards and the count, which is 3 although
  // four are given.
  Company archived = company("c9", "Zeta");
  archived.isArchived = true;
  Company invited = company("c3", "beta Invited", {CompanyModule::sef, CompanyModule::pos});
  // A firm id different from that of the other companies is what earns the card its invited pill.
  invited.firmId = "other-firm";
  start({company("c1", "Cufo"), invited, company("c2", "alfa"), archived},
        {firmIsOfficeProvider.overrideWithValue(false)});
  auto screen = open();

  // The order ignores case: a plain character comparison would put "Cufo" before both names that
  // start with a small letter.
  EXPECT_EQ(cardNames(*screen), QStringList({"alfa", "beta Invited", "Cufo"}));
  EXPECT_EQ(subtitle(*screen), "3 companies · open one to work in it");
  EXPECT_FALSE(screen->findChild<QLineEdit*>("homeSearch")->isVisible());
  EXPECT_FALSE(screen->findChild<QPushButton*>("homeOfficeBoard")->isVisible());
  EXPECT_EQ(screen->findChild<QPushButton*>("homeNewClient")->text(), "Apply for a company");

  auto* card = screen->findChild<CompanyCard*>("company-card:c3");
  EXPECT_TRUE(card->findChild<AppPill*>("companyInvited"));
  EXPECT_EQ(card->findChild<AppPill*>("module:pos")->text(), "Shop till");
  EXPECT_FALSE(screen->findChild<CompanyCard*>("company-card:c1")->findChild<AppPill*>("companyInvited"));
  EXPECT_EQ(screen->findChild<CompanyCard*>("company-card:c1")->findChild<QLabel*>("companyDetails")->text(),
            "SH.P.K. · Registered for VAT");

  QTest::mouseClick(card, Qt::LeftButton);
  EXPECT_EQ(router->location(), "/klientet/c3");
}

TEST_F(CompaniesHomeScreenTest, SearchAppearsFromSixCompaniesAndMatchesNameOrNui) {
  QList<Company> companies;
  // Five companies are one short of the number that brings up the search field.
  for (int i = 1; i <= 5; ++i) companies << company(QString("c%1").arg(i), QString("Firma %1").arg(i));
  // Index 2 is "Firma 3", because the names count from 1. The digits 2233 typed later stand in the
  // middle of this number.
  companies[2].nui = "811223344";
  start(companies, {firmIsOfficeProvider.overrideWithValue(false)});
  auto five = open();
  EXPECT_FALSE(five->findChild<QLineEdit*>("homeSearch")->isVisible());

  companies << company("c6", "Drini");
  // The second round starts again with six companies and the office flag on, which also changes
  // the label of the new button and shows the office board.
  start(companies, {firmIsOfficeProvider.overrideWithValue(true)});
  auto six = open();
  auto* search = six->findChild<QLineEdit*>("homeSearch");
  ASSERT_TRUE(search->isVisible());
  EXPECT_TRUE(six->findChild<QPushButton*>("homeOfficeBoard")->isVisible());
  EXPECT_EQ(six->findChild<QPushButton*>("homeNewClient")->text(), "New client");

  QTest::keyClicks(search, "2233");
  settle();
  EXPECT_EQ(cardNames(*six), QStringList({"Firma 3"}));
  // The subtitle keeps counting all companies, not the one that matches.
  EXPECT_EQ(subtitle(*six), "6 companies · open one to work in it");

  // Spaces around the search text and its case are ignored, so this finds "Drini".
  search->setText(" DRI ");
  settle();
  EXPECT_EQ(cardNames(*six), QStringList({"Drini"}));

  search->setText("nobody");
  settle();
  EXPECT_TRUE(cardNames(*six).isEmpty());
  EXPECT_TRUE(six->findChild<QWidget*>("homeNoMatch")->isVisible());
}

TEST_F(CompaniesHomeScreenTest, NoCompanyOffersTheFirstStep) {
  start({});
  auto none = open();
  EXPECT_EQ(subtitle(*none), "0 companies · open one to work in it");
  EXPECT_TRUE(none->findChild<QWidget*>("firstCompany")->isVisible());
  EXPECT_FALSE(none->findChild<QLineEdit*>("homeSearch")->isVisible());

  start({company("c1", "Solo")});
  auto one = open();
  // With a single company the count gives way to a sentence.
  EXPECT_EQ(subtitle(*one), "Open the company and get to work.");
  EXPECT_FALSE(one->findChild<QWidget*>("firstCompany")->isVisible());
}

TEST_F(CompaniesHomeScreenTest, AFailedReadShowsItsErrorNotTheFirstStepAndReadsAgainOnRetry) {
  // The lambda is copied into the provider, so the counter is shared through a pointer. The first
  // read fails and the next one succeeds, which makes the retry observable.
  auto attempts = std::make_shared<int>(0);
  start({}, {companiesStreamProvider.overrideWith([attempts](Ref&) {
    if (++*attempts == 1) return Stream<QList<Company>>::error(std::make_exception_ptr(std::runtime_error("offline")));
    return Stream<QList<Company>>::value({company("c1", "Solo")});
  })});
  auto screen = open();
  auto* failed = screen->findChild<ErrorView*>("homeFailed");
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->isVisible());
  // A failed read must not pass for an empty list: neither the first step nor a count of 0 may
  // appear.
  EXPECT_FALSE(screen->findChild<QWidget*>("firstCompany")->isVisible());
  EXPECT_EQ(subtitle(*screen), "");

  QTest::mouseClick(failed->findChild<QPushButton*>("errorRetry"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(failed->isVisible());
  EXPECT_EQ(cardNames(*screen), QStringList({"Solo"}));
}

TEST_F(CompaniesHomeScreenTest, OpenApplicationsShowAboveTheCompanies) {
  // The three states differ in what they show: a pending application can be withdrawn, a rejected
  // one shows its review note without that button, and an approved one is left out.
  CompanyApplication pending{.id = "a1", .status = "pending",
                             .company = {{"name", "Nova"}, {"nui", "81100"}, {"modules", Json::array({"sef", "pos"})}}};
  CompanyApplication refused{.id = "a2", .status = "rejected", .company = {{"name", "Vjeter"}},
                             .reviewNote = "The NUI is not registered."};
  CompanyApplication approved{.id = "a3", .status = "approved", .company = {{"name", "Done"}}};
  start({}, {myApplicationsProvider.overrideWithValue({pending, refused, approved})});
  auto screen = open();
  auto* card = screen->findChild<ApplicationsCard*>();
  ASSERT_TRUE(card->isVisible());
  EXPECT_TRUE(card->findChild<QWidget*>("withdraw:a1"));
  EXPECT_FALSE(card->findChild<QWidget*>("withdraw:a2"));
  QStringList shown;
  // Gathers the text of every label in the card, so the checks do not depend on where a line
  // stands.
  for (const QLabel* label : card->findChildren<QLabel*>()) shown << label->text();
  EXPECT_TRUE(shown.contains("NUI 81100 · Fiscal till (SEF), Shop till")) << shown.join(" | ").toStdString();
  EXPECT_TRUE(shown.contains("The NUI is not registered."));
  EXPECT_FALSE(shown.contains("Done"));

  // With only an approved application left there is nothing to list, and the whole card hides.
  start({}, {myApplicationsProvider.overrideWithValue({approved})});
  auto none = open();
  EXPECT_FALSE(none->findChild<ApplicationsCard*>()->isVisible());
}

TEST_F(CompaniesHomeScreenTest, TilesTakeColumnsByWidth) {
  start({company("c1", "A"), company("c2", "B"), company("c3", "C")});
  auto wide = open(1200);
  // 1136 wide inside the page's margins: three tiles of at most 520.
  EXPECT_EQ(wide->findChild<CompanyGrid*>()->columns(), 3);
  auto compact = open(700);
  EXPECT_EQ(compact->findChild<CompanyGrid*>()->columns(), 1);
}

// How close the pixels of `area` come to `colour`: the smallest sum of the
// channels' differences.
int nearestTo(const QImage& image, const QRect& area, const QColor& colour) {
  // Starts at 765, the largest difference possible, so an area without pixels reports the worst
  // match.
  int nearest = 3 * 255;
  // The bottom and right of a QRect are the last row and column inside it, hence the inclusive
  // bounds.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      nearest = std::min(nearest, std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                                      std::abs(pixel.blue() - colour.blue()));
    }
  return nearest;
}

TEST_F(CompaniesHomeScreenTest, ButtonIconsTakeTheColourOfTheThemeSwitchedTo) {
  start({company("c1", "Alfa")});
  AppTheme::apply(AppTheme::light());
  auto screen = open();
  auto* board = screen->findChild<QPushButton*>("homeOfficeBoard");
  ASSERT_TRUE(board);
  // Light comes twice so that the way back is checked too; an icon coloured only once would fail
  // on the dark pass.
  for (const AppTheme* theme : {&AppTheme::light(), &AppTheme::dark(), &AppTheme::light()}) {
    AppTheme::apply(*theme);
    settle();
    const QImage shot = board->grab().toImage();
    // The icon stands left of the label.
    const QRect icon(0, 0, 32, shot.height());
    // A sum below 40 of a possible 765 accepts a near match, as the thin strokes of an icon are
    // blended with the background.
    EXPECT_LT(nearestTo(shot, icon, theme->colors().onSurface), 40) << (theme->isDark() ? "dark" : "light");
  }
  // The theme is shared by the whole program and outlives this screen, so the test ends by setting
  // it explicitly.
  AppTheme::apply(AppTheme::dark());
}

}  // namespace
}  // namespace vt
