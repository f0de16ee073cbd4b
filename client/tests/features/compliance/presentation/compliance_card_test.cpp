/*
 * Shows the compliance card over a journal stream controlled by the test and reads back its title,
 * counter pills and finding cards. open() rebuilds everything for one company with complete
 * numbers, so the findings come from the journal alone. The tests step through the states of that
 * stream: a list, an empty list, nothing yet, a failure before the first list and a failure after
 * it. The card may call the books clean only after a list has really arrived.
 */
#include "features/compliance/compliance_card.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <stdexcept>

#include "features/ledger/data/journal_repository.h"
#include "platform/async/stream.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"
#include "ui/error_view.h"

namespace vt {
namespace {

// Entries whose debit is not matched by any credit.
QList<JournalEntry> unbalanced(int count) {
  QList<JournalEntry> entries;
  for (int i = 0; i < count; ++i)
    entries << JournalEntry{.id = QString::number(i),
                            .companyId = "c1",
                            .date = QDate(2026, 1, 5),
                            .description = QStringLiteral("Entry %1").arg(i),
                            .lines = {JournalLine{.account = "1000", .debit = 10}}};
  return entries;
}

class ComplianceCardTest : public test::ScreenTest {
 protected:
  void open(Override journal, int limit = 6, const QString& language = "en") {
    Company drita = test::company("c1", "Drita");
    drita.nui = "810000001";
    drita.fiscalNumber = "600000001";
    drita.vatNumber = "330000001";
    // The old card was built on the previous container and router, so it is destroyed before
    // start() sets up the next run. This lets a test call open() repeatedly.
    card_.reset();
    std::vector<Override> extra;
    extra.push_back(std::move(journal));
    extra.push_back(appL10nProvider.overrideWithValue(lookupAppL10n(language)));
    start({drita}, std::move(extra));
    // The company is selected before the card is built, so its first read already has one.
    waitFor(container->notifier(selectedCompanyIdProvider).select("c1"));
    card_ = std::make_unique<ComplianceCard>(*container, *router, limit);
    card_->resize(900, 1200);
    card_->show();
    // Results pass through several asynchronous steps, and one round of settling may not bring
    // them all to the card.
    for (int i = 0; i < 6; ++i) settle();
  }

  // findChildren also returns hidden widgets, so counting without the visibility test could
  // include parts of a state the card is not showing.
  template <class W = QWidget>
  QList<W*> shownChildren(const QString& name) const {
    QList<W*> found;
    for (W* child : card_->findChildren<W*>(name))
      if (child->isVisible()) found << child;
    return found;
  }
  QString title() const {
    return card_->findChild<QLabel*>("sectionTitleText")->text();
  }
  QStringList counters() const {
    QStringList texts;
    // Each pill is used without a null check, so all three must exist in every state; an unused
    // one is hidden, not absent.
    for (const char* name : {"complianceErrors", "complianceWarnings", "complianceNotes"})
      if (auto* pill = card_->findChild<AppPill*>(name); pill->isVisible()) texts << pill->text();
    return texts;
  }

  std::unique_ptr<ComplianceCard> card_;
};

TEST_F(ComplianceCardTest, CountsEveryFindingAndListsUpToTheLimit) {
  struct Case {
    int entries;
    int limit;
    const char* language;
    QString title;
    QStringList counters;
    int cards;
  };
  // The title counts all findings under the word for warnings, while the pills split them by
  // severity. With ten entries and a limit of six the numbers stay at ten and only the cards stop
  // at six. The Serbian rows check plural forms: 21 takes the singular, 22 the form for few.
  const Case cases[] = {
      {1, 6, "en", "Checks · 1 warning", {"1 error"}, 1},
      {4, 6, "en", "Checks · 4 warnings", {"4 errors"}, 4},
      {10, 6, "en", "Checks · 10 warnings", {"10 errors"}, 6},
      {21, 60, "sr", "Provere · 21 upozorenje", {"21 greška"}, 21},
      {22, 60, "sr", "Provere · 22 upozorenja", {"22 greške"}, 22},
  };
  for (const Case& c : cases) {
    open(journalStreamProvider.overrideWith(
             [entries = unbalanced(c.entries)](Ref&) { return Stream<QList<JournalEntry>>::value(entries); }),
         c.limit, c.language);
    EXPECT_EQ(title(), c.title) << c.entries;
    EXPECT_EQ(counters(), c.counters) << c.entries;
    EXPECT_EQ(shownChildren("complianceFinding").size(), c.cards) << c.entries;
    EXPECT_TRUE(shownChildren("complianceClean").isEmpty());
  }
}

TEST_F(ComplianceCardTest, CleanBooksSayNothingWasFoundAndAFindingOpensItsScreen) {
  open(journalStreamProvider.overrideWith([](Ref&) { return Stream<QList<JournalEntry>>::value({}); }));
  EXPECT_EQ(title(), "Checks");
  EXPECT_TRUE(counters().isEmpty());
  EXPECT_EQ(shownChildren("complianceClean").size(), 1);

  // The second open() replaces the clean card with one that has a single finding to click.
  open(journalStreamProvider.overrideWith([](Ref&) { return Stream<QList<JournalEntry>>::value(unbalanced(1)); }));
  QWidget* finding = shownChildren("complianceFinding").value(0);
  ASSERT_TRUE(finding);
  QTest::mouseClick(finding, Qt::LeftButton);
  EXPECT_EQ(router->location(), "/ledger");
}

// A journal that never arrived, or failed before its first list, gives no
// verdict: skeletons while it loads, the error with a retry when it failed.
TEST_F(ComplianceCardTest, AJournalNotReadIsNeverACleanBook) {
  // Nothing is ever added to this controller, so the card stays in its loading state.
  StreamController<QList<JournalEntry>> never;
  open(journalStreamProvider.overrideWith([&never](Ref&) { return never.stream(); }));
  EXPECT_EQ(shownChildren("complianceLoading").size(), 1);
  EXPECT_TRUE(shownChildren("complianceClean").isEmpty());
  EXPECT_TRUE(counters().isEmpty());

  // Counts how often the provider is built: the first build fails, and the one caused by the retry
  // delivers two entries.
  int reads = 0;
  open(journalStreamProvider.overrideWith([&reads](Ref&) {
    if (++reads == 1)
      return Stream<QList<JournalEntry>>::error(std::make_exception_ptr(std::runtime_error("journal unreachable")));
    return Stream<QList<JournalEntry>>::value(unbalanced(2));
  }));
  const QList<ErrorView*> failed = shownChildren<ErrorView>("complianceFailed");
  // Stops the test here if the error view is missing, since first() on an empty list is not
  // allowed.
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(shownChildren("complianceClean").isEmpty());
  EXPECT_TRUE(shownChildren("complianceFinding").isEmpty());
  EXPECT_TRUE(shownChildren("complianceLoading").isEmpty());
  auto* retry = failed.first()->findChild<QAbstractButton*>();
  ASSERT_TRUE(retry);
  retry->click();
  for (int i = 0; i < 6; ++i) settle();
  // Two findings can only come from the second build, so the button really read the journal again.
  EXPECT_EQ(shownChildren("complianceFinding").size(), 2);
  EXPECT_TRUE(shownChildren<ErrorView>("complianceFailed").isEmpty());
}

// A failure after the first list keeps that list: the findings stay.
TEST_F(ComplianceCardTest, ALaterFailureKeepsTheLastList) {
  StreamController<QList<JournalEntry>> journal;
  open(journalStreamProvider.overrideWith([&journal](Ref&) { return journal.stream(); }));
  journal.add(unbalanced(2));
  for (int i = 0; i < 6; ++i) settle();
  EXPECT_EQ(shownChildren("complianceFinding").size(), 2);
  // The error arrives on the same stream after a good list, so unlike a first failure there is
  // something left to show.
  journal.addError(std::make_exception_ptr(std::runtime_error("connection lost")));
  for (int i = 0; i < 6; ++i) settle();
  EXPECT_EQ(shownChildren("complianceFinding").size(), 2);
  EXPECT_TRUE(shownChildren<ErrorView>("complianceFailed").isEmpty());
  EXPECT_EQ(title(), "Checks · 2 warnings");
}

}  // namespace
}  // namespace vt
