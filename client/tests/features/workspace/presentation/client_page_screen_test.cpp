/*
 * Checks the client page as a whole: which panel it shows for a missing, loading or failing
 * client, how the preset cards are laid out, and how the history is searched and its status
 * changed. The tests open the page through the fixture, act on its widgets, and compare the result
 * both on screen and in the fixture's stores. Those stores can be told to fail or to hold a save
 * back, which is how refused and overlapping writes are played through.
 */
#include <gtest/gtest.h>

#include "features/workspace/presentation/client_page_fixture.h"

namespace vt {
namespace {

// An id that no company has and the id of an archived company end in the same panel. The button
// pressed after the loop belongs to the page opened last, the one for c2.
TEST_F(ClientPageTest, AClientOutsideTheOfficeLeadsBackToTheCompanies) {
  for (const char* id : {"gone", "c2"}) {
    open({test::company("c1", "Arta"), archived("c2")}, id);
    ASSERT_TRUE(shown("clientPageMissing")) << id;
    EXPECT_EQ(find<QWidget>("clientPageMissing")->findChild<QLabel*>("emptyStateTitle")->text(),
              "This client is not in your office.");
    EXPECT_FALSE(shown("clientDeclarationsTab"));
  }
  find<QPushButton>("clientPageCompanies")->click();
  EXPECT_EQ(router->location(), "/companies");
}

// The stream has sent nothing yet, so the page cannot know whether c1 exists; neither waiting nor
// an error may be told as a missing client.
TEST_F(ClientPageTest, TheCompaniesLoadingOrFailingFirstIsNeverTheMissingPanel) {
  StreamController<QList<Company>> stream;
  open({test::company("c1", "Arta")}, "c1", false,
       {companiesStreamProvider.overrideWith([&stream](Ref&) { return stream.stream(); })});
  EXPECT_TRUE(shown("clientPageLoading"));
  EXPECT_FALSE(shown("clientPageMissing"));
  stream.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  ASSERT_TRUE(shown("clientPageError"));
  EXPECT_FALSE(shown("clientPageMissing"));
}

TEST_F(ClientPageTest, WithoutAccountingTheDashboardStandsInButTheBooksRouteShowsTheBooks) {
  const Company shop = test::company("c1", "Arta", {CompanyModule::sef});
  open({shop, test::company("c2", "Blerta")});
  // Another client is selected first, and the screen is then built by hand on the same container.
  // Finding c1 selected afterwards can therefore only come from the new screen.
  waitFor(container->notifier(selectedCompanyIdProvider).select("c2"));
  screen = std::make_unique<ClientPageScreen>(*container, *router, "c1", false);
  screen->show();
  settle();
  EXPECT_EQ(container->read(selectedCompanyIdProvider), std::optional<QString>("c1")) << "selected once it is up";
  EXPECT_TRUE(shown("DashboardScreen"));
  EXPECT_FALSE(shown("clientDeclarationsTab"));

  // The same client without the accounting module: the last argument opens the books route, and
  // there the dashboard does not take over.
  open({shop}, "c1", true);
  EXPECT_TRUE(shown("clientBooksTab"));
  EXPECT_FALSE(shown("DashboardScreen"));
}

TEST_F(ClientPageTest, ThePresetCardsStandSideBySideFrom700) {
  open({test::company("c1", "Arta")});
  EXPECT_FALSE(shown("presetsBody")) << "collapsed at first";
  find<QToolButton>("presetsHeader")->click();
  ASSERT_TRUE(shown("presetsBody"));
  auto* tab = find<DeclarationsTab>("clientDeclarationsTab");
  // The two widths sit on either side of the limit: 700 still puts the cards next to each other,
  // 699 stacks them.
  for (const auto& [width, side] : {std::pair{700, true}, std::pair{699, false}}) {
    // Taken out of the page, the tab is a window of its own and no layout of the page overrides
    // the width set here.
    tab->setParent(nullptr);
    tab->resize(width, 900);
    tab->show();
    settle();
    QWidget* wm = tab->findChild<QWidget*>("presetCard:WM");
    QWidget* wr = tab->findChild<QWidget*>("presetCard:WR");
    EXPECT_EQ(wm->y() == wr->y(), side) << width;
    // Stacked means that the second card starts at or below the first one's bottom edge: with a
    // card at y 0 and 100 high, the other has to be at 100 or lower. A mere shift with overlap
    // would not pass.
    EXPECT_EQ(wr->y() > wm->y() + wm->height() - 1, !side) << width;
    if (side) {
      EXPECT_EQ(wm->width(), wr->width());
    }
  }
  // Without a parent the tab is no longer deleted along with the page, so the test has to do it.
  delete tab;
}

TEST_F(ClientPageTest, TheHistoryIsSearchedByPeriodOrCodeAndFilteredByForm) {
  QList<Declaration> all{declaration("c1", DeclarationType::wm, "2024-12"),
                         declaration("c1", DeclarationType::tv, "2025-01", std::nullopt),
                         declaration("c1", DeclarationType::wm, "2025-01"),
                         declaration("c1", DeclarationType::il, "2025-T1"),
                         declaration("c2", DeclarationType::wm, "2025-02")};
  // Stored in an order that differs from the one shown. The list runs from the latest period down,
  // 2025-T1 ahead of 2025-01, and within 2025-01 it puts WM before TV although TV was stored
  // first. The row of c2 stays out.
  for (const Declaration& d : all) waitFor(stored->upsert(d));
  open({test::company("c1", "Arta")});
  EXPECT_EQ(rows(), (QStringList{"IL 2025-T1", "WM 2025-01", "TV 2025-01", "WM 2024-12"}));

  auto* search = find<QLineEdit>("declarationHistorySearch");
  auto* type = find<QComboBox>("declarationHistoryType");
  EXPECT_EQ(type->itemText(0), "All types");
  EXPECT_EQ(type->itemText(3), "TV");
  // The leading space has to be ignored, or no period would match.
  search->setText(" 2025");
  settle();
  EXPECT_EQ(rows(), (QStringList{"IL 2025-T1", "WM 2025-01", "TV 2025-01"}));
  search->setText("wm");
  settle();
  EXPECT_EQ(rows(), (QStringList{"WM 2025-01", "WM 2024-12"}));
  search->setText("2025");
  // Index 3 is TV, as checked above. Search text and form apply together: of the three rows for
  // 2025 one is left.
  type->setCurrentIndex(3);
  settle();
  EXPECT_EQ(rows(), (QStringList{"TV 2025-01"}));
  type->setCurrentIndex(0);
  settle();
  EXPECT_EQ(search->text(), "2025");
  EXPECT_EQ(rows(), (QStringList{"IL 2025-T1", "WM 2025-01", "TV 2025-01"}));

  // The subtitle's date only when the declaration has one.
  QStringList subtitles;
  // Rows filtered out may still exist as hidden children, so only those visible within the page
  // are taken. That leaves IL, WM and TV; index 1 is the dated WM row and index 2 the TV row made
  // without a date.
  for (QWidget* row : screen->findChildren<QWidget*>("historyRow"))
    if (row->isVisibleTo(screen.get())) subtitles << row->findChild<QLabel*>("historySubtitle")->text();
  EXPECT_EQ(subtitles[1], QString::fromUtf8("2 boxes · ") + formatMoney(252.5) + QString::fromUtf8(" · 01.02.2025"));
  EXPECT_EQ(subtitles[2], QString::fromUtf8("2 boxes · ") + formatMoney(252.5));

  search->setText("2023");
  settle();
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_TRUE(shown("declarationHistoryEmpty"));
}

TEST_F(ClientPageTest, TheStatusButtonSubmitsAndTakesBackAndARefusalIsTold) {
  waitFor(stored->upsert(declaration("c1", DeclarationType::wm, "2025-01")));
  open({test::company("c1", "Arta")});
  const QString id = Declaration::idFor("c1", DeclarationType::wm, "2025-01");
  // Reads the declaration from the store at each call, so the checks do not rest on what the
  // button shows.
  auto storedOne = [this, &id] { return waitFor(firstValue(stored->watchMany({"c1"}))).first(); };
  ASSERT_EQ(find<AppPill>("declarationStatus")->text(), "Draft");
  EXPECT_EQ(find<QToolButton>("declarationToggleStatus")->toolTip(), "Mark as submitted");

  find<QToolButton>("declarationToggleStatus")->click();
  settle();
  EXPECT_EQ(storedOne().status, DeclarationStatus::submitted);
  ASSERT_TRUE(storedOne().submittedAt.has_value());
  // The time of submission comes from the clock, so up to five seconds between the click and this
  // check are allowed.
  EXPECT_LE(storedOne().submittedAt->secsTo(QDateTime::currentDateTime()), 5);
  EXPECT_EQ(find<AppPill>("declarationStatus")->text(), "Submitted");
  EXPECT_EQ(find<QToolButton>("declarationToggleStatus")->toolTip(), "Back to draft");

  find<QToolButton>("declarationToggleStatus")->click();
  settle();
  EXPECT_EQ(storedOne().status, DeclarationStatus::draft);
  EXPECT_FALSE(storedOne().submittedAt.has_value());

  // From here the store refuses writes: the draft has to stay a draft in the store and on the
  // pill, and the message carries the store's own reason.
  stored->failing = true;
  find<QToolButton>("declarationToggleStatus")->click();
  settle();
  EXPECT_EQ(storedOne().status, DeclarationStatus::draft);
  EXPECT_EQ(snack(), "The status was not saved. the server is offline");
  EXPECT_EQ(find<AppPill>("declarationStatus")->text(), "Draft");
}

TEST_F(ClientPageTest, QuickPresetSwitchesAllStayAndARefusedSaveReturnsTheSwitches) {
  open({test::company("c1", "Arta")});
  find<QToolButton>("presetsHeader")->click();
  // Saves now stay unanswered until release(), so the switches checked next show a choice that has
  // not been confirmed.
  companies->holding = true;
  preset("WM:zero")->click();
  settle();
  EXPECT_TRUE(preset("WM:zero")->value());
  EXPECT_TRUE(preset("WR:zero")->value()) << "both cards show the one flag";
  // This click has to build on the pending one. If it started from the stored company, its save
  // would carry voluntary without zero and undo the first choice.
  preset("WM:voluntary")->click();  // while the first save is out
  settle();
  EXPECT_TRUE(preset("WM:zero")->value());
  companies->release();
  settle();
  settle();
  // The number of writes is left open beyond two; what counts is that the last one holds both
  // flags and the rest of the company. The assertion also guards last() against an empty list.
  ASSERT_GE(companies->written.size(), 2);
  EXPECT_EQ(companies->written.last().declarationDefaults, (DeclarationDefaults{.zero = true, .voluntary = true}));
  EXPECT_EQ(companies->written.last().name, "Arta");
  EXPECT_TRUE(preset("WM:voluntary")->value());
  EXPECT_TRUE(preset("WR:zero")->value());

  // A refused save takes back just the switch it was for; zero, saved before, stays on.
  companies->failing = true;
  preset("WR:wrZero")->click();
  settle();
  EXPECT_FALSE(preset("WR:wrZero")->value());
  EXPECT_TRUE(preset("WM:zero")->value());
  EXPECT_TRUE(snack().startsWith("The presets were not saved. ")) << snack().toStdString();
  EXPECT_TRUE(snack().contains("the server is offline")) << snack().toStdString();
}

}  // namespace
}  // namespace vt
