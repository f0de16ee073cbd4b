/*
 * Drives the dashboard page as a real widget tree and checks which cards, rows and figures it
 * shows for a given company, window width and set of overridden data streams. Each test calls
 * open(), which rebuilds the fixture and the screen, then looks widgets up by object name through
 * shown() and todayTitle(). A test may call open() more than once, and only the latest screen
 * counts. The checks cover the empty state, the book check, the layout widths, the owner's header
 * and a failed load.
 */
#include "features/home/presentation/dashboard_screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

#include "features/assets/data/assets_repository.h"
#include "features/companies/data/acting_as_company.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/stream.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"
#include "ui/error_view.h"

namespace vt {
namespace {

class DashboardScreenTest : public test::ScreenTest {
 protected:
  void open(const std::optional<Company>& company, std::vector<Override> extra = {}, int width = 1200) {
    // The old screen was built on *container and *router, so it is gone before start() runs again.
    screen_.reset();
    start(company ? QList<Company>{*company} : QList<Company>{}, std::move(extra));
    // The selection is waited for before the screen exists, so its first build already has the
    // company.
    if (company) waitFor(container->notifier(selectedCompanyIdProvider).select(company->id));
    screen_ = std::make_unique<DashboardScreen>(*container, *router);
    screen_->resize(width, 900);
    screen_->show();
    // This is a fixed number of rounds, not a wait for a condition: updates that need more than
    // eight would be seen half done.
    for (int i = 0; i < 8; ++i) settle();
  }

  // Several widgets may share a name, so the first one not hidden inside the screen wins. Null
  // means hidden or absent alike.
  QWidget* shown(const QString& name) const {
    for (QWidget* child : screen_->findChildren<QWidget*>(name))
      if (child->isVisibleTo(screen_.get())) return child;
    return nullptr;
  }
  // A hidden row gives an empty string, so comparing titles also fails when the row is missing.
  QString todayTitle(const QString& row) const {
    QWidget* tile = shown(row);
    return tile ? tile->findChild<QLabel*>("todayTitle")->text() : QString();
  }

  std::unique_ptr<DashboardScreen> screen_;
};

Company drita(CompanyModuleSet modules = {CompanyModule::accounting}) {
  Company company = test::company("c1", "Drita", std::move(modules));
  company.nui = "810000001";
  company.fiscalNumber = "600000001";
  company.vatNumber = "330000001";
  return company;
}

TEST_F(DashboardScreenTest, WithoutACompanyOnlyTheEmptyStateLeadsToAddingOne) {
  open(std::nullopt);
  ASSERT_TRUE(shown("dashboardEmpty"));
  EXPECT_FALSE(shown("todayCard"));
  EXPECT_FALSE(shown("dashboardLoading"));
  auto* add = screen_->findChild<QPushButton*>("addCompany");
  EXPECT_EQ(add->text(), "Add company");
  add->click();
  EXPECT_EQ(router->location(), "/companies/new");
}

TEST_F(DashboardScreenTest, CleanBooksOfACompanyWithoutAccountingKeepTheVatCardButNoVatRow) {
  open(drita({CompanyModule::sef}));
  ASSERT_TRUE(shown("todayCard"));
  EXPECT_EQ(todayTitle("todayCheck"), "The book check found nothing");
  EXPECT_FALSE(shown("todayVat"));
  EXPECT_FALSE(shown("todayDeadline"));
  // The VAT figure does not depend on the accounting module, while the VAT row above does.
  EXPECT_TRUE(shown("kpiVat"));
  EXPECT_FALSE(shown("ownerHeader"));

  open(drita());
  EXPECT_TRUE(todayTitle("todayVat").startsWith("VAT return for "));
  EXPECT_TRUE(todayTitle("todayVat").endsWith(": not yet"));
}

TEST_F(DashboardScreenTest, NotesAreNoProblemsButAnUnbalancedEntryIs) {
  open(drita(), {assetsStreamProvider.overrideWith([](Ref&) {
         // The asset produces a finding, but one below a warning: it is listed without being
         // counted in the title.
         return Stream<QList<FixedAsset>>::value({FixedAsset{
             .id = "a", .companyId = "c1", .name = "Van", .purchaseDate = QDate(2020, 1, 1), .cost = 9000,
             .usefulLifeYears = 10}});
       })});
  EXPECT_EQ(todayTitle("todayCheck"), "The book check found nothing");
  EXPECT_TRUE(shown("complianceFinding"));

  // The entry has a debit of 5 and no credit, which makes exactly one error.
  open(drita(), {journalStreamProvider.overrideWith([](Ref&) {
         return Stream<QList<JournalEntry>>::value(
             {JournalEntry{.id = "j", .companyId = "c1", .description = "Off",
                           .lines = {JournalLine{.account = "1000", .debit = 5}}}});
       })});
  EXPECT_EQ(todayTitle("todayCheck"), "The book check found 1 problem");
  EXPECT_EQ(shown("todayCheck")->findChild<QLabel*>("todaySubtitle")->text(), "1 error · 0 warnings");
  // The page's check card shows the same run's findings.
  ASSERT_TRUE(shown("complianceErrors"));
  EXPECT_EQ(qobject_cast<AppPill*>(shown("complianceErrors"))->text(), "1 error");
  EXPECT_TRUE(shown("complianceFinding"));
}

TEST_F(DashboardScreenTest, CardsStackBelow760AndTheChartBeside900) {
  struct Case {
    int width;
    bool stacked;
    bool sideBySide;
  };
  // Both limits belong to the wider layout: 759 stacks and 760 does not, 899 keeps the cards apart
  // and 900 puts them side by side.
  for (const Case& c : {Case{759, true, false}, Case{760, false, false}, Case{899, false, false},
                        Case{900, false, true}}) {
    open(drita(), {}, c.width);
    ASSERT_TRUE(shown("keyFigureRow")) << c.width;
    EXPECT_EQ(shown("keyFigureRow")->property("stacked").toBool(), c.stacked) << c.width;
    EXPECT_EQ(shown("chartAndStock")->property("sideBySide").toBool(), c.sideBySide) << c.width;
    EXPECT_EQ(shown("recentAndDeadlines")->property("sideBySide").toBool(), c.sideBySide) << c.width;
  }
}

TEST_F(DashboardScreenTest, TheOwnerSeesHisCompanyFirst) {
  open(drita(), {ownerCompanyIdProvider.overrideWithValue(std::optional<QString>("c1"))});
  ASSERT_TRUE(shown("ownerHeader"));
  EXPECT_EQ(screen_->findChild<QLabel*>("ownerName")->text(), "Drita");
}

// A journal that failed before its first list is the page's error with a
// retry: never "found nothing" or zero figures.
TEST_F(DashboardScreenTest, AFailedJournalIsAnErrorNotACleanBook) {
  int reads = 0;
  open(drita(), {journalStreamProvider.overrideWith([&reads](Ref&) {
         // Only the first read fails. A second read without a click would bring the figures and
         // lose the error page expected below.
         if (++reads == 1)
           return Stream<QList<JournalEntry>>::error(std::make_exception_ptr(std::runtime_error("journal unreachable")));
         return Stream<QList<JournalEntry>>::value({});
       })});
  auto* failed = qobject_cast<ErrorView*>(shown("dashboardFailed"));
  ASSERT_TRUE(failed);
  EXPECT_FALSE(shown("todayCard"));
  EXPECT_FALSE(shown("kpiReceivables"));
  EXPECT_FALSE(shown("complianceClean"));
  auto* retry = failed->findChild<QAbstractButton*>();
  ASSERT_TRUE(retry);
  // The retry has to run the provider again; its second stream holds an empty list, which is a
  // clean book.
  retry->click();
  for (int i = 0; i < 8; ++i) settle();
  EXPECT_FALSE(shown("dashboardFailed"));
  EXPECT_EQ(todayTitle("todayCheck"), "The book check found nothing");
}

}  // namespace
}  // namespace vt
