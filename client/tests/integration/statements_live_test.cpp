/*
 * Runs two sessions of the program side by side, an owner and a colleague, on a company created
 * for each test, and checks that what one writes shows on the other's open statements page. Each
 * session has its own client, preferences, provider container and screen, so the server is the
 * only way for a change to pass between them. Tests read the screen through its tabs and row
 * texts, and wait on the event loop for a change to arrive.
 */
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTabBar>
#include <memory>
#include <vector>

#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/reports/data/statement_forms_repository.h"
#include "features/reports/domain/statement_data.h"
#include "features/reports/presentation/reports_screen.h"
#include "features/reports/presentation/statement_rows.h"
#include "features/reports/presentation/statements_pdf.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program by a member of a firm, on one company of the real
// server, with the statements page open.
class StatementsSession {
 public:
  // Builds the session in the order its parts depend on each other: overrides, container, loaded
  // companies, chosen company, and last the screen that reads them all.
  StatementsSession(const Member& member, const QString& companyId) : client_(signedIn(member)) {
    std::vector<Override> overrides = memberOverrides(member, client_, preferences_.store());
    overrides.push_back(appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()));
    container_ = std::make_unique<ProviderContainer>(std::move(overrides));
    // The subscription is kept in a member, so the companies stream stays listened to for the
    // whole session and not just while loading.
    listening_.push_back(container_->listen(companiesStreamProvider, {}));
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(runEventsUntil([&] {
      const auto* companies = container_->read(companiesStreamProvider).valueOrNull();
      return companies && !companies->isEmpty();
    }));
    // The company is selected before the screen exists, so the page opens on it from the start.
    waitFor(container_->notifier(selectedCompanyIdProvider).select(companyId));
    screen_ = std::make_unique<ReportsScreen>(*container_);
    screen_->resize(1280, 900);
    screen_->show();
  }
  // The screen refers to the container and the subscriptions come from it, so both go before the
  // container does.
  ~StatementsSession() {
    screen_.reset();
    listening_.clear();
    container_.reset();
  }

  ReportsScreen& screen() { return *screen_; }
  ProviderContainer& container() { return *container_; }
  QTabBar* tabs() const { return screen_->findChild<QTabBar*>("reportsTabs"); }
  // What the open statement's rows show; empty while it is not shown.
  QStringList shown() const {
    // The stack shows one page at a time; while another page than the content is in front, the
    // answer is an empty list, which callers use as "not ready yet".
    QWidget* current = screen_->findChild<QStackedWidget*>("reportsView")->currentWidget();
    QStringList texts;
    if (current->objectName() != "reportsContent") return texts;
    for (StatementRows* rows : current->findChildren<StatementRows*>()) texts << rows->texts();
    return texts;
  }

 private:
  // Declared first and so destroyed last: the container's overrides are built from this store and
  // from the client.
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
  std::unique_ptr<ReportsScreen> screen_;
};

// The statement of financial position stands open on a colleague's page; the
// opening stock the owner enters on another client shows there, and the
// missing-data dot goes.
TEST(StatementsLive, AnOpeningStockEnteredOnOneClientMovesTheStatementOpenOnAnother) {
  // A separate client creates the company, so it exists before either session loads its list.
  auto client = signedIn(accounts().ownerA);
  const QString company = newCompany(*client, accounts().ownerA.firmId);
  StatementsSession owner(accounts().ownerA, company);
  StatementsSession colleague(accounts().colleagueA, company);
  colleague.screen().selectTab(int(ReportTab::position));
  ASSERT_TRUE(runEventsUntil([&] { return !colleague.shown().isEmpty(); }, std::chrono::seconds(20)));
  // A widget on the right side of the statement data tab is the missing-data dot; a null pointer
  // means there is none.
  EXPECT_NE(colleague.tabs()->tabButton(int(ReportTab::statementData), QTabBar::RightSide), nullptr);
  // The expected text comes from the same kind of formatter as the page's amounts, so the test
  // does not fix the separators itself.
  const QString amount = StatementsPdf::amountText(1234.5);
  // Checked before the entry is posted, so finding the amount later shows that the entry brought
  // it.
  EXPECT_FALSE(colleague.shown().contains(amount));

  // The entry is dated 1 January of the current year, so the test does not go stale when the year
  // changes.
  const QDate firstDay(QDate::currentDate().year(), 1, 1);
  const JournalEntry entry =
      StatementData::post(company, firstDay, StatementDataKind::openingStock, "Opening stock", false, 1234.5);
  waitFor(owner.container().read(journalRepositoryProvider)->upsert(entry));

  EXPECT_TRUE(runEventsUntil([&] { return colleague.shown().contains(amount); }, std::chrono::seconds(30)))
      << colleague.shown().join(" | ").toStdString();
  // The refresh must not move the colleague to another tab.
  EXPECT_EQ(colleague.screen().tab(), int(ReportTab::position));
  EXPECT_EQ(colleague.tabs()->tabButton(int(ReportTab::statementData), QTabBar::RightSide), nullptr);
}

// A form the owner saves appears as a tab on a colleague's open page.
TEST(StatementsLive, AFormSavedByOneMemberBecomesATabOnAColleaguesPage) {
  auto client = signedIn(accounts().ownerA);
  const QString company = newCompany(*client, accounts().ownerA.firmId);
  StatementsSession owner(accounts().ownerA, company);
  StatementsSession colleague(accounts().colleagueA, company);
  // Forms come after the fixed tabs, so the count is only taken once at least those are there.
  ASSERT_TRUE(runEventsUntil([&] { return colleague.tabs()->count() >= kFirstFormTab; }, std::chrono::seconds(20)));
  const int before = colleague.tabs()->count();

  StatementForm form{.id = newId(),
                     .base = "is",
                     .rows = {{.type = FormRowType::line, .caption = "Sales", .source = "isSales"}}};
  int version = 0;
  // The search starts at kFirstFormTab, so a fixed tab can't be mistaken for the form, and it
  // compares with the name as last written.
  const auto tabShown = [&] {
    for (int i = kFirstFormTab; i < colleague.tabs()->count(); ++i)
      if (colleague.tabs()->tabText(i) == form.name) return true;
    return false;
  };
  EXPECT_TRUE(writeUntilHeard(
      [&] {
        // A new name per attempt, "Live form 1", then "Live form 2", ties the tab to the latest
        // save.
        form.name = QStringLiteral("Live form %1").arg(++version);
        return owner.container().read(statementFormsRepositoryProvider)->save(q(accounts().ownerA.firmId), form);
      },
      tabShown));
  // However many attempts were made, they all saved the same id, so just one tab may have been
  // added.
  EXPECT_EQ(colleague.tabs()->count(), before + 1);

  // Removing the form must take its tab away too, again without any action on the colleague's
  // page.
  waitFor(owner.container().read(statementFormsRepositoryProvider)->remove(form.id));
  EXPECT_TRUE(runEventsUntil([&] { return !tabShown(); }, std::chrono::seconds(20)));
}

}  // namespace
}  // namespace vt::test
