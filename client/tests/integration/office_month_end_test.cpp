/*
 * Drives the office's screens as two members of one firm, each in an OfficeRun with its own
 * client, state container and pages, and checks that what one does on a page shows on the other's
 * page. Both runs share one event loop, so runEventsUntil moves the two programs forward together.
 * newOffice() has to come before the runs, since it puts the colleague in the owner's firm before
 * either signs in. Each test first makes sure that the colleague's stream is joined, then acts on
 * the owner's widgets and waits for the colleague's widgets to change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/app_route_table.h"
#include "db/connection.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/deadlines/data/tax_agreements_repository.h"
#include "features/deadlines/data/tax_agreements_stream.h"
#include "features/deadlines/presentation/deadlines_screen.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/periods.h"
#include "features/firm/presentation/firm_dashboard_screen.h"
#include "hosted_accounts.h"
#include "navigation/app_router.h"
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

// One run of the program by a member of the office, in English, with the
// office's streams listened to as the pages would.
class OfficeRun {
 public:
  // The user is given as a fixed value, so the firm the pages work with is the firmId in the
  // passed Member; it has to agree with the database when the run is made.
  explicit OfficeRun(const Member& member) : client_(signedIn(member)) {
    container_ = std::make_unique<ProviderContainer>(std::vector<Override>{
        backendProvider.overrideWithValue(Backend::supabase),
        supabaseClientProvider.overrideWithValue(client_),
        sharedPreferencesProvider.overrideWithValue(preferences_.store()),
        currentUserProvider.overrideWithValue(
            std::optional<AppUser>(AppUser{.id = q(member.userId), .email = q(member.email), .teamId = q(member.firmId)})),
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
    });
    listening_.push_back(container_->listen(firmClosingsProvider, {}));
    listening_.push_back(container_->listen(taxAgreementsStreamProvider, {}));
    router_ = std::make_unique<AppRouter>(appRouteTable(), QStringLiteral("/zyra"));
  }
  ~OfficeRun() {
    // Pages were built on the container and the subscriptions come from it, so both go before the
    // container does.
    pages_.clear();
    listening_.clear();
    container_.reset();
  }

  // Only the dashboard takes a router, and if constexpr keeps the constructor call that does not
  // fit a Page from being compiled for it. The run owns the page, and the reference stays good
  // until the run ends: when pages_ grows it moves the pointers, not the widgets.
  template <class Page>
  Page& open() {
    std::unique_ptr<QWidget> page;
    if constexpr (std::is_same_v<Page, FirmDashboardScreen>)
      page = std::make_unique<FirmDashboardScreen>(*container_, *router_);
    else
      page = std::make_unique<Page>(*container_);
    page->resize(1280, 900);
    page->show();
    pages_.push_back(std::move(page));
    return static_cast<Page&>(*pages_.back());
  }
  void select(const QString& companyId) {
    waitFor(container_->notifier(selectedCompanyIdProvider).select(companyId));
    // Waits until the provider itself reads the new id, so that pages opened afterwards start with
    // this company selected.
    ASSERT_TRUE(runEventsUntil([&] { return container_->read(selectedCompanyIdProvider) == companyId; }));
  }

  ProviderContainer& container() { return *container_; }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::unique_ptr<AppRouter> router_;
  std::vector<Subscription> listening_;
  std::vector<std::unique_ptr<QWidget>> pages_;
};

// Searches all levels below root, but not root itself, and skips widgets that are hidden or lie in
// a hidden parent. Returns null when none is visible, which callers inside a wait take as "not
// yet".
template <class W>
W* shownIn(QWidget& root, const QString& name) {
  for (W* each : root.findChildren<W*>(name))
    if (each->isVisible()) return each;
  return nullptr;
}

// The first visible widget of that name in any window (a form sheet is a
// window of its own).
template <class W>
W* shownAnywhere(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible())
      if (W* found = shownIn<W>(*top, name)) return found;
  return nullptr;
}

// A label that is missing or hidden gives an empty string, so a condition comparing texts is
// simply not met yet while a page is being rebuilt.
QString textOf(QWidget& root, const QString& name) {
  auto* label = shownIn<QLabel>(root, name);
  return label ? label->text() : QString();
}

// An office of its own (so that the board holds only the company made
// here) with one client company, its owner, and a colleague moved into it.
struct Office {
  Member owner;
  Member colleague;
  QString company;
};

Office newOffice() {
  const auto& backend = TestBackend::get();
  // The owner is made with a company because its first one becomes the client below; the colleague
  // brings none, so the joint office has that one company.
  Office office{.owner = backend.newMember(1), .colleague = backend.newMember(0), .company = {}};
  vts::db::Connection database(backend.conninfo());
  database.exec("update public.profiles set team_id = $2 where id = $1", {office.colleague.userId, office.owner.firmId});
  // The Member must follow the change made in the database, because OfficeRun passes its firmId to
  // the pages as the user's team.
  office.colleague.firmId = office.owner.firmId;
  office.company = q(office.owner.companies.at(0));
  return office;
}

// The office ticks every step of the client's month on the closing sheet
// opened from its card and saves; the colleague's board, open all along,
// moves the card to "Submitted" and shows the month closed.
TEST(OfficeMonthEnd, AClosingSavedOnTheSheetMovesTheCardOnTheColleaguesBoard) {
  const Office office = newOffice();
  OfficeRun owner(office.owner);
  OfficeRun colleague(office.colleague);
  FirmDashboardScreen& ownBoard = owner.open<FirmDashboardScreen>();
  FirmDashboardScreen& otherBoard = colleague.open<FirmDashboardScreen>();
  const QString card = "card:" + office.company;
  ASSERT_TRUE(runEventsUntil([&] { return shownIn<QWidget>(otherBoard, card) && shownIn<QWidget>(ownBoard, card); },
                             std::chrono::seconds(20)));
  // The starting state is checked on the colleague's board, so that the later change there can be
  // put down to the owner's save.
  EXPECT_EQ(textOf(*shownIn<QWidget>(otherBoard, card), "cardStage"), "● To process");
  EXPECT_EQ(textOf(otherBoard, "heroFigure"), "0%");

  // The colleague's closings stream has joined its channel once it hears a
  // closing of another month.
  const auto closings = owner.container().read(closingsRepositoryProvider);
  // Twelve months back keeps the probe out of the closing month: if that were March 2025, the
  // probe would belong to March 2024. Its id is made from company and month, so repeated upserts
  // hit the same record.
  const QString earlier = Periods::monthKey(Periods::closingMonth(QDate::currentDate()).addMonths(-12));
  const PeriodClosing probe{.id = PeriodClosing::idFor(office.company, earlier), .companyId = office.company, .period = earlier};
  ASSERT_TRUE(writeUntilHeard([&] { return closings->upsert(probe); }, [&] {
    // Null as long as the stream has delivered nothing, which counts as not heard yet.
    const auto* heard = colleague.container().read(firmClosingsProvider).valueOrNull();
    return heard && std::any_of(heard->begin(), heard->end(), [&](const PeriodClosing& c) { return c.id == probe.id; });
  }));

  QTest::mouseClick(shownIn<QToolButton>(*shownIn<QWidget>(ownBoard, card), "cardClosing"), Qt::LeftButton);
  ASSERT_TRUE(runEventsUntil([] { return shownAnywhere<QPushButton>("closingSave") != nullptr; }));
  // A step that is not shown or not enabled is passed over without failing; whether the ticked
  // ones were enough shows in the card's stage further down.
  for (const char* step : {"closingBooks", "closingVat", "closingPayroll", "closingSubmitted"})
    if (auto* box = shownAnywhere<QCheckBox>(step); box && box->isEnabled()) box->setChecked(true);
  shownAnywhere<QPushButton>("closingSave")->click();
  // The save button vanishing is the sign that the sheet has closed. The message after it is
  // evaluated only on failure, when the sheet is still open and can show why the save was refused.
  ASSERT_TRUE(runEventsUntil([] { return shownAnywhere<QPushButton>("closingSave") == nullptr; }))
      << textOf(*shownAnywhere<QWidget>("closingForm"), "closingFailure").toStdString();

  // The card is looked up again on each round and may be absent, since a pointer kept from before
  // could belong to a card the board has replaced. With one client company, one closed month takes
  // the figure from 0% to 100%.
  const auto moved = [&] {
    QWidget* shown = shownIn<QWidget>(otherBoard, card);
    return shown && textOf(*shown, "cardStage") == "● Submitted" && textOf(otherBoard, "heroFigure") == "100%";
  };
  EXPECT_TRUE(runEventsUntil(moved, liveListDeadline + std::chrono::seconds(2)))
      << textOf(*shownIn<QWidget>(otherBoard, card), "cardStage").toStdString() << " "
      << textOf(otherBoard, "heroFigure").toStdString();
  // The stage's button counts its companies, and this office has just the one.
  EXPECT_EQ(shownIn<QPushButton>(otherBoard, "boardStage:submitted")->text(), "Submitted 1");
}

// The last open instalment ticked on one client's deadlines page shows the
// agreement settled on the other's.
TEST(OfficeMonthEnd, TickingTheLastInstalmentSettlesTheAgreementInTheOtherClient) {
  const Office office = newOffice();
  OfficeRun owner(office.owner);
  OfficeRun colleague(office.colleague);
  owner.select(office.company);
  colleague.select(office.company);
  DeadlinesScreen& ownPage = owner.open<DeadlinesScreen>();
  DeadlinesScreen& otherPage = colleague.open<DeadlinesScreen>();

  TaxAgreement agreement{.id = newId(),
                         .companyId = office.company,
                         .number = "MP-2026-0099",
                         .taxKind = "TVSH",
                         .signedOn = QDate::currentDate().addMonths(-3),
                         .total = 1000,
                         .downPercent = 0,
                         .months = 3,
                         .firstDue = QDate::currentDate().addMonths(-2)};
  agreement.instalments = TaxAgreement::schedule(agreement.total, agreement.downPercent, agreement.months,
                                                 agreement.firstDue, agreement.signedOn);
  ASSERT_EQ(agreement.instalments.size(), 3);
  // Read before the loop below replaces the agreement, and used afterwards to find the row that is
  // still open.
  const int last = agreement.instalments.last().n;
  for (const Instalment& each : agreement.instalments)
    if (each.n != last) agreement = agreement.markPaid(each.n, each.due);
  // Two of three instalments paid must leave the agreement active; otherwise the tick further down
  // would have nothing to settle.
  ASSERT_EQ(agreement.status, AgreementStatus::active);

  // Stored by the owner's repository until the colleague's stream hears it,
  // which also shows that the colleague's channel has joined.
  const auto agreements = owner.container().read(taxAgreementsRepositoryProvider);
  // The agreement's id is fixed above, so storing it repeatedly still leaves one agreement, as the
  // size check expects.
  ASSERT_TRUE(writeUntilHeard([&] { return agreements->upsert(agreement); }, [&] {
    const auto* heard = colleague.container().read(taxAgreementsStreamProvider).valueOrNull();
    return heard && heard->size() == 1 && heard->first().id == agreement.id;
  }));
  // The row is found by agreement id and instalment number, so both pages can be asked for the
  // same instalment.
  const QString row = "instalment:" + agreement.id + ":" + QString::number(last);
  ASSERT_TRUE(runEventsUntil([&] { return shownIn<QWidget>(ownPage, row) && shownIn<QWidget>(otherPage, row); }));
  EXPECT_FALSE(textOf(otherPage, "agreementStatus").contains("Settled")) << textOf(otherPage, "agreementStatus").toStdString();

  // setChecked emits the toggled signal without a mouse event, and the page's own handling of the
  // box has to do the saving.
  shownIn<QCheckBox>(*shownIn<QWidget>(ownPage, row), "instalmentPaid")->setChecked(true);

  // Asks for both the stored status and the label, so the test passes only when the change has
  // gone through the stream and reached the page.
  const auto settled = [&] {
    const auto* heard = colleague.container().read(taxAgreementsStreamProvider).valueOrNull();
    return heard && heard->size() == 1 && heard->first().status == AgreementStatus::done &&
           textOf(otherPage, "agreementStatus").contains("Settled");
  };
  EXPECT_TRUE(runEventsUntil(settled, liveListDeadline + std::chrono::seconds(2)))
      << textOf(otherPage, "agreementStatus").toStdString();
  // Fetched after the wait, because the rows may have been rebuilt when the settled agreement
  // arrived.
  auto* box = shownIn<QCheckBox>(*shownIn<QWidget>(otherPage, row), "instalmentPaid");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked());
}

}  // namespace
}  // namespace vt::test
