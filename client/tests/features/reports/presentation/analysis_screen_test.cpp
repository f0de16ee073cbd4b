/*
 * Drives the analysis screen through its widgets while a hand-held journal stream decides when it
 * loads, fails or fills. The fixture puts overrides into a provider container, builds the screen
 * on it and leaves the journal silent, so a test starts in the loading state. A test then adds a
 * list or an error, drains the event loop and looks widgets up by object name. Without the drain,
 * the checks would run before the screen has reacted.
 */
#include "features/reports/presentation/analysis_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/app_route_table.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_lists.h"
#include "navigation/app_router.h"
#include "platform/async/stream.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// A widget that was never built counts as hidden, so a false result does not prove that it exists.
// Visibility is asked relative to the screen and does not depend on the window itself being on
// display.
bool shown(QWidget* screen, const char* name) {
  QWidget* widget = screen->findChild<QWidget*>(name);
  return widget && widget->isVisibleTo(screen);
}

// Debit and credit carry the same amount, so the entry balances. The default date falls in the
// year of the fixture's clock, so a plain sale shows without choosing a year.
JournalEntry sale(const char* companyId, double amount, QDate date = QDate(2025, 6, 1)) {
  return JournalEntry{.companyId = companyId,
                      .date = date,
                      .lines = {debitLine("1000", amount), creditLine("7000", amount)}};
}

// Two clients whose office journal arrives when the test says; every read of
// the journal listens to the same controller again.
class AnalysisScreenTest : public ::testing::Test {
 protected:
  AnalysisScreenTest() {
    const QList<Company> companies{{.id = "a", .name = "Klienti A"}, {.id = "b", .name = "Klienti B"}};
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
        companiesStreamProvider.overrideWithValue(companies),
        firmJournalProvider.overrideWith([this](Ref&) {
          ++reads;
          return journal.stream();
        }),
    });
    // The clock is a closure over the member, not a copied date: assigning today in a test moves
    // the screen's time at its next reading.
    screen = std::make_unique<AnalysisScreen>(*container, router, [this] { return today; });
    screen->resize(1280, 800);
    screen->show();
    drainEvents();
  }

  int rows() const { return static_cast<int>(screen->findChildren<QWidget*>("analysisRow").size()); }

  // Members are destroyed in reverse order, so the screen goes first, then the container, and only
  // then the router, journal and preferences they use. Keep the screen last when adding members.
  TemporaryPreferences preferences;
  StreamController<QList<JournalEntry>> journal{StreamControllerOptions{.broadcast = true}};
  int reads = 0;
  QDate today{2025, 9, 1};
  AppRouter router{appRouteTable(), QStringLiteral("/analiza")};
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<AnalysisScreen> screen;
};

TEST_F(AnalysisScreenTest, LoadingThenAFailedFirstReadWithARetryAndALaterFailureKeepsTheRows) {
  EXPECT_TRUE(shown(screen.get(), "analysisLoading"));
  EXPECT_FALSE(shown(screen.get(), "analysisEmpty"));
  EXPECT_FALSE(shown(screen.get(), "analysisFailed"));

  journal.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  drainEvents();
  // Asserted, not merely expected, because the lookups below dereference this panel.
  ASSERT_TRUE(shown(screen.get(), "analysisFailed"));
  EXPECT_FALSE(shown(screen.get(), "analysisEmpty"));
  EXPECT_FALSE(shown(screen.get(), "analysisLoading"));
  EXPECT_FALSE(screen->findChild<QPushButton*>("analysisExport")->isEnabled());
  bool tellsWhy = false;
  for (QLabel* label : screen->findChild<QWidget*>("analysisFailed")->findChildren<QLabel*>())
    tellsWhy = tellsWhy || label->text().contains("the server is offline");
  EXPECT_TRUE(tellsWhy);

  // The retry reads the journal again; its answer replaces the error.
  const int before = reads;
  screen->findChild<QWidget*>("analysisFailed")->findChild<QPushButton*>("errorRetry")->click();
  drainEvents();
  EXPECT_EQ(reads, before + 1);
  // The list is sent only after the retry has been drained, so it reaches the new subscription.
  journal.add({sale("a", 1000), sale("b", 400)});
  drainEvents();
  EXPECT_FALSE(shown(screen.get(), "analysisLoading"));
  EXPECT_FALSE(shown(screen.get(), "analysisFailed"));
  EXPECT_EQ(rows(), 2);

  // The same error now finds rows already on the screen, so they stay and the failure panel does
  // not come back.
  journal.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  drainEvents();
  EXPECT_FALSE(shown(screen.get(), "analysisFailed"));
  EXPECT_EQ(rows(), 2);
}

TEST_F(AnalysisScreenTest, AnEmptyJournalIsTheEmptyStateAndARowLeadsToTheClientsStatements) {
  // An empty list is an answer: it ends loading with the empty state, unlike a stream that has
  // sent nothing.
  journal.add({});
  drainEvents();
  EXPECT_TRUE(shown(screen.get(), "analysisEmpty"));
  EXPECT_FALSE(shown(screen.get(), "analysisFailed"));

  journal.add({sale("a", 1000), sale("b", 400)});
  drainEvents();
  ASSERT_EQ(rows(), 2);
  EXPECT_FALSE(shown(screen.get(), "analysisEmpty"));
  // Largest revenue first: the second row is client B.
  screen->findChildren<QToolButton*>("analysisOpenStatements").at(1)->click();
  drainEvents();
  // One click does two things: it selects the client in the container and moves the router.
  EXPECT_EQ(container->read(selectedCompanyIdProvider), std::optional<QString>("b"));
  EXPECT_TRUE(router.location().endsWith("/reports")) << router.location().toStdString();
}

// The clock is read when the years are offered: a page left open into a new
// year offers it and shows it, unless the user chose another year.
TEST_F(AnalysisScreenTest, APageLeftOpenIntoANewYearOffersItAndKeepsAChosenYear) {
  // One sale in each of three years, so the shown rows alone tell which year is in force.
  journal.add({sale("a", 1000), sale("b", 400, QDate(2026, 2, 1)), sale("b", 250, QDate(2024, 3, 1))});
  drainEvents();
  auto* years = screen->findChild<QComboBox*>("analysisYear");
  // The year each row shows, and the clients in order.
  const auto shownRows = [this] {
    // The rows shown before are deleted once the loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A label of exactly four characters is taken for the year; the client names here are longer.
    // Sorting makes the result independent of the order of the rows.
    QStringList seen;
    for (QWidget* row : screen->findChildren<QWidget*>("analysisRow"))
      for (QLabel* label : row->findChildren<QLabel*>())
        if (label->text().size() == 4) seen << row->property("companyId").toString() + u'@' + label->text();
    seen.sort();
    return seen;
  };
  // The newest year offered follows the clock, although the journal already holds a sale from
  // 2026.
  ASSERT_EQ(years->itemData(0).toInt(), 2025);
  EXPECT_EQ(shownRows(), QStringList({"a@2025"}));

  // The click is what makes the screen offer the years again; closing the popup lets the next call
  // open it afresh.
  const auto openMenu = [years] {
    QTest::mouseClick(years, Qt::LeftButton);
    drainEvents();
    years->hidePopup();
    drainEvents();
  };
  today = QDate(2026, 1, 1);
  openMenu();
  EXPECT_EQ(years->itemData(0).toInt(), 2026);
  EXPECT_EQ(years->itemData(years->count() - 1).toInt(), 2021);
  EXPECT_EQ(years->currentData().toInt(), 2026);
  EXPECT_EQ(shownRows(), QStringList({"b@2026"}));

  // Setting the index from code does not emit activated, which Qt keeps for the user's own choice,
  // so the test emits it to count as one.
  years->setCurrentIndex(years->findData(2024));
  emit years->activated(years->currentIndex());
  drainEvents();
  today = QDate(2027, 1, 1);
  openMenu();
  EXPECT_EQ(years->itemData(0).toInt(), 2027);
  EXPECT_EQ(years->currentData().toInt(), 2024);
  EXPECT_EQ(shownRows(), QStringList({"b@2024"}));
}

}  // namespace
}  // namespace vt::test
