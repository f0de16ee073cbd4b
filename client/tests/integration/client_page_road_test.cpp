#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <memory>

#include "app/app_route_table.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/firm/domain/periods.h"
#include "features/home/presentation/dashboard_screen.h"
#include "features/workspace/presentation/client_page_screen.h"
#include "hosted_accounts.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/entity_reads.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"
#include "ui/app_pill.h"
#include "ui/app_switch.h"

namespace vt::test {
namespace {

// One run of the program showing the page of one client over the real
// server. `shownCompanies` puts companies into its office list as a forged
// client would; without it the list is the server's.
class ClientDesk {
 public:
  ClientDesk(const Member& member, const QString& companyId, std::optional<QList<Company>> shownCompanies = {})
      : client(signedIn(member)) {
    std::vector<Override> overrides = memberOverrides(member, client, preferences.store());
    overrides.push_back(appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()));
    if (shownCompanies) overrides.push_back(companiesStreamProvider.overrideWithValue(*shownCompanies));
    container = std::make_unique<ProviderContainer>(std::move(overrides));
    router = std::make_unique<AppRouter>(appRouteTable(), QStringLiteral("/zyra"));
    page = std::make_unique<ClientPageScreen>(*container, *router, companyId, false);
    page->resize(1280, 900);
    page->show();
  }
  ~ClientDesk() {
    page.reset();
    container.reset();
  }

  QString pill(const QString& declarationId) const {
    for (QWidget* row : page->findChildren<QWidget*>("historyRow"))
      if (row->property("declarationId").toString() == declarationId)
        return row->findChild<AppPill*>("declarationStatus")->text();
    return {};
  }
  QToolButton* toggle(const QString& declarationId) const {
    for (QWidget* row : page->findChildren<QWidget*>("historyRow"))
      if (row->property("declarationId").toString() == declarationId)
        return row->findChild<QToolButton*>("declarationToggleStatus");
    return nullptr;
  }
  QString snack() const {
    auto* bar = page->window()->findChild<QLabel*>("snackBar");
    return bar ? bar->text() : QString();
  }

  std::shared_ptr<HostedClient> client;
  TemporaryPreferences preferences;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<ClientPageScreen> page;
};

// The office marks a client's declaration submitted on its page and a
// colleague's page shows it; another firm that forges the client into its
// own list sees no declaration, and its preset switch and status write are
// refused by the server and told.
TEST(ClientPageRoad, ASubmissionReachesAColleagueAndAnotherFirmIsRefused) {
  const SharedAccounts& shared = accounts();
  auto owner = signedIn(shared.ownerA);
  const QString companyId = newCompany(*owner, shared.ownerA.firmId);
  const Company stored{.id = companyId, .firmId = q(shared.ownerA.firmId), .name = "Company " + companyId};
  const QString wm = Declaration::idFor(companyId, DeclarationType::wm, "2025-12");
  const Declaration draft{.id = wm, .companyId = companyId, .companyName = stored.name, .type = DeclarationType::wm,
                          .period = "2025-12"};

  ClientDesk office(shared.ownerA, companyId);
  ClientDesk colleague(shared.colleagueA, companyId);
  ASSERT_TRUE(runEventsUntil([&] {
    return office.container->read(firmDeclarationsProvider).hasValue() &&
           colleague.container->read(firmDeclarationsProvider).hasValue();
  }));
  ASSERT_TRUE(writeUntilHeard([&] { return office.container->read(declarationsRepositoryProvider)->upsert(draft); },
                              [&] { return colleague.pill(wm) == "Draft"; }));
  ASSERT_TRUE(runEventsUntil([&] { return office.pill(wm) == "Draft"; }, liveListDeadline));

  office.toggle(wm)->click();
  EXPECT_TRUE(runEventsUntil([&] { return colleague.pill(wm) == "Submitted"; }, liveListDeadline))
      << colleague.pill(wm).toStdString();
  RestQuery query("declarations");
  query.eq("id", wm);
  const QList<Declaration> rows = entitiesOf(DeclarationCodec(), waitFor(owner->select(query)), "declarations");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().status, DeclarationStatus::submitted);
  EXPECT_TRUE(rows.first().submittedAt.has_value());

  // Another firm with the client forged into its list.
  ClientDesk outsider(shared.ownerB, companyId, QList<Company>{stored});
  ASSERT_TRUE(runEventsUntil([&] { return outsider.container->read(firmDeclarationsProvider).hasValue(); }));
  EXPECT_TRUE(outsider.page->findChildren<QWidget*>("historyRow").isEmpty());
  outsider.page->findChild<QToolButton*>("presetsHeader")->click();
  outsider.page->findChild<AppToggleRow*>("preset:WM:zero")->toggle()->click();
  EXPECT_TRUE(runEventsUntil([&] { return outsider.snack().startsWith("The presets were not saved. "); },
                             std::chrono::seconds(10)))
      << outsider.snack().toStdString();
  EXPECT_FALSE(outsider.page->findChild<AppToggleRow*>("preset:WM:zero")->toggle()->value());
  RestQuery company("companies");
  company.eq("id", companyId);
  const Json ownRows = waitFor(owner->select(company)).toJson();
  ASSERT_EQ(ownRows.size(), 1u);
  EXPECT_FALSE(Company::fromRow(ownRows[0]).declarationDefaults.zero);

  EXPECT_ANY_THROW(waitFor(outsider.container->read(declarationsRepositoryProvider)
                               ->upsert(draft.copyWith(DeclarationStatus::draft, std::nullopt, true))));
  const QList<Declaration> after = entitiesOf(DeclarationCodec(), waitFor(owner->select(query)), "declarations");
  ASSERT_EQ(after.size(), 1);
  EXPECT_EQ(after.first().status, DeclarationStatus::submitted);
}

// Last month's VAT return marked submitted on the office's client page moves
// the VAT row of the client's dashboard open in a colleague's program.
TEST(ClientPageRoad, ASubmittedVatReturnReachesTheDashboardOfAnotherProgram) {
  const SharedAccounts& shared = accounts();
  auto owner = signedIn(shared.ownerA);
  const QString companyId = newCompany(*owner, shared.ownerA.firmId);
  const QDate today = QDate::currentDate();
  const QString period = Periods::monthKey(QDate(today.year(), today.month(), 1).addMonths(-1));
  const QString tv = Declaration::idFor(companyId, DeclarationType::tv, period);
  const Declaration draft{.id = tv, .companyId = companyId, .companyName = "Company " + companyId,
                          .type = DeclarationType::tv, .period = period};

  ClientDesk office(shared.ownerA, companyId);
  ClientDesk colleague(shared.colleagueA, companyId);
  waitFor(colleague.container->notifier(selectedCompanyIdProvider).select(companyId));
  DashboardScreen dashboard(*colleague.container, *colleague.router);
  dashboard.resize(1280, 900);
  dashboard.show();
  const auto vatRow = [&dashboard]() -> QString {
    for (QWidget* row : dashboard.findChildren<QWidget*>("todayVat"))
      if (row->isVisibleTo(&dashboard)) return row->findChild<QLabel*>("todayTitle")->text();
    return {};
  };
  ASSERT_TRUE(runEventsUntil([&] { return vatRow().endsWith(": not yet"); }, std::chrono::seconds(10)))
      << vatRow().toStdString();
  ASSERT_TRUE(writeUntilHeard([&] { return office.container->read(declarationsRepositoryProvider)->upsert(draft); },
                              [&] { return office.pill(tv) == "Draft"; }));

  office.toggle(tv)->click();
  EXPECT_TRUE(runEventsUntil([&] { return vatRow().endsWith(": submitted"); }, liveListDeadline))
      << vatRow().toStdString();
}

}  // namespace
}  // namespace vt::test
