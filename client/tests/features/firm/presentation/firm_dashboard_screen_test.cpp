/*
 * Runs the dashboard on three clients and checks its cards, stage chips and progress figure.
 * Set-up stores a ready stage for c2 before the screen is built, in the month that closes as of
 * today. The tests then change the search box and the chips, or write another closing to the
 * repository, and let the event loop settle before reading the widgets. Cards are found by object
 * name, and by pointer where the same widget has to survive.
 */
#include "features/firm/presentation/firm_dashboard_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "features/demo/data/demo_rows.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/periods.h"
#include "support/screen_fixture.h"
#include "ui/filter_chips.h"

namespace vt {
namespace {

class FirmDashboardTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    Company drita = test::company(QStringLiteral("c1"), QStringLiteral("Drita"));
    drita.nui = QStringLiteral("811223344");
    start({drita, test::company(QStringLiteral("c2"), QStringLiteral("Besa")),
           test::company(QStringLiteral("c3"), QStringLiteral("arta"))},
          {demoDayProvider.overrideWithValue(std::nullopt)});
    // Held in a member so that the subscription lasts beyond SetUp, for the whole test.
    keep_.push_back(container->listen(firmClosingsProvider, {}));
    const QString period = Periods::monthKey(Periods::closingMonth(QDate::currentDate()));
    waitFor(container->read(closingsRepositoryProvider)
                ->upsert(PeriodClosing{.id = PeriodClosing::idFor(QStringLiteral("c2"), period),
                                       .companyId = QStringLiteral("c2"),
                                       .period = period,
                                       .stage = ClosingStage::ready}));
    screen_ = std::make_unique<FirmDashboardScreen>(*container, *router);
    screen_->resize(1300, 1000);
    screen_->show();
    for (int i = 0; i < 6; ++i) settle();
  }
  // Ids of the cards on show; mid(5) cuts off the "card:" prefix. They are sorted, so a test that
  // compares them says nothing about the order on screen.
  QStringList cards() const {
    QStringList ids;
    for (QWidget* card : screen_->findChildren<QWidget*>())
      if (card->isVisible() && card->objectName().startsWith(QStringLiteral("card:"))) ids << card->objectName().mid(5);
    ids.sort();
    return ids;
  }
  QWidget* shownCard(const QString& id) const {
    for (QWidget* card : screen_->findChildren<QWidget*>(QStringLiteral("card:") + id))
      if (card->isVisible()) return card;
    return nullptr;
  }
  QPushButton* chip(ClosingStage stage) const {
    return screen_->findChild<QPushButton*>(QStringLiteral("boardStage:") + toName(stage));
  }

  // Declared before screen_, so the screen is destroyed first and the subscriptions after it.
  std::vector<Subscription> keep_;
  std::unique_ptr<FirmDashboardScreen> screen_;
};

TEST_F(FirmDashboardTest, StagesAreCountedOverTheWholeBoardWhateverTheSearch) {
  EXPECT_EQ(cards(), (QStringList{"c1", "c2", "c3"}));
  EXPECT_EQ(screen_->findChild<QLabel*>(QStringLiteral("boardClientsHeading"))->text(), QStringLiteral("Clients · 3"));
  EXPECT_EQ(chip(ClosingStage::ready)->text(), QStringLiteral("Ready to file 1"));
  EXPECT_EQ(chip(ClosingStage::processing)->text(), QStringLiteral("To process 2"));

  auto* search = screen_->findChild<QLineEdit*>(QStringLiteral("boardSearch"));
  // The search ignores case and outer spaces. It also looks inside the NUI: 2233 is found in the
  // middle of 811223344.
  search->setText(QStringLiteral("  ARTA "));
  settle();
  EXPECT_EQ(cards(), QStringList{"c3"});
  search->setText(QStringLiteral("2233"));
  settle();
  EXPECT_EQ(cards(), QStringList{"c1"});

  // Search and chip apply together: the search still holds c1 while only c2 is ready, so no card
  // is left, yet the chip keeps its count of 1.
  chip(ClosingStage::ready)->click();
  settle();
  EXPECT_TRUE(cards().isEmpty());
  EXPECT_TRUE(screen_->findChild<QWidget*>(QStringLiteral("boardNoMatch"))->isVisible());
  EXPECT_EQ(chip(ClosingStage::ready)->text(), QStringLiteral("Ready to file 1"));
  // Clearing the search leaves the chip selected, which is why c2 alone comes back.
  search->clear();
  settle();
  EXPECT_EQ(cards(), QStringList{"c2"});
  // Tapping the selected chip again shows every stage.
  chip(ClosingStage::ready)->click();
  settle();
  EXPECT_EQ(cards().size(), 3);
}

// The board keeps its cards: a closing heard on the stream changes its own
// card, the counts and the progress panel, and no other card is made again.
TEST_F(FirmDashboardTest, AClosingHeardMovesItsCardAndKeepsTheOthers) {
  // Taken before the update and compared by address afterwards; a card that was made again would
  // fail even if it looked the same.
  QWidget* besa = shownCard(QStringLiteral("c2"));
  QWidget* arta = shownCard(QStringLiteral("c3"));
  ASSERT_TRUE(besa && arta);
  auto* figure = screen_->findChild<QLabel*>(QStringLiteral("heroFigure"));
  // The stage stored for c2 ticks no step, so progress is still at zero.
  EXPECT_EQ(figure->text(), QStringLiteral("0%"));
  const QString period = Periods::monthKey(Periods::closingMonth(QDate::currentDate()));
  // The record has marks but no stage, so the Submitted column is computed from the three finished
  // steps.
  waitFor(container->read(closingsRepositoryProvider)
              ->upsert(PeriodClosing{.id = PeriodClosing::idFor(QStringLiteral("c1"), period),
                                     .companyId = QStringLiteral("c1"),
                                     .period = period,
                                     .booksDone = true,
                                     .vatDone = true,
                                     .submittedDone = true}));
  for (int i = 0; i < 3; ++i) settle();
  auto* drita = shownCard(QStringLiteral("c1"));
  EXPECT_EQ(drita->findChild<QLabel*>(QStringLiteral("cardStage"))->text(), QStringLiteral("● Submitted"));
  EXPECT_TRUE(drita->findChild<QLabel*>(QStringLiteral("cardSteps"))->text().startsWith(QStringLiteral("3/3")));
  EXPECT_EQ(chip(ClosingStage::submitted)->text(), QStringLiteral("Submitted 1"));
  EXPECT_EQ(chip(ClosingStage::processing)->text(), QStringLiteral("To process 1"));
  // One client of the three is now complete.
  EXPECT_EQ(figure->text(), QStringLiteral("33%"));
  EXPECT_EQ(shownCard(QStringLiteral("c2")), besa);
  EXPECT_EQ(shownCard(QStringLiteral("c3")), arta);

  chip(ClosingStage::submitted)->click();
  settle();
  EXPECT_EQ(cards(), QStringList{"c1"});
  chip(ClosingStage::submitted)->click();
  settle();
  EXPECT_EQ(cards(), (QStringList{"c1", "c2", "c3"}));
  // Filtering the card out and back in must hide and show the same widget, not build a new one.
  EXPECT_EQ(shownCard(QStringLiteral("c3")), arta);
}

}  // namespace
}  // namespace vt
