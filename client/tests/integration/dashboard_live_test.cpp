#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <vector>

#include "app/app_route_table.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/home/presentation/dashboard_screen.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "hosted_accounts.h"
#include "navigation/app_router.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One run of the program by a member with one company selected and its
// dashboard open. `shownCompanies` puts companies into its list as a forged
// client would; without it the list is the server's.
class DashboardSession {
 public:
  DashboardSession(const Member& member, const QString& companyId, std::optional<QList<Company>> shownCompanies = {})
      : client_(signedIn(member)) {
    std::vector<Override> overrides = memberOverrides(member, client_, preferences_.store());
    overrides.push_back(appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()));
    if (shownCompanies) overrides.push_back(companiesStreamProvider.overrideWithValue(*shownCompanies));
    container_ = std::make_unique<ProviderContainer>(std::move(overrides));
    listening_ = readyToSell(*container_, companyId);
    dashboard_ = std::make_unique<DashboardScreen>(*container_, router_);
    dashboard_->resize(1280, 900);
    dashboard_->show();
  }
  ~DashboardSession() {
    dashboard_.reset();
    listening_.clear();
    container_.reset();
  }

  // The amount on a key figure's card ("kpiRevenue", "kpiReceivables").
  QString figure(const QString& card) const {
    for (QWidget* each : dashboard_->findChildren<QWidget*>(card))
      if (each->isVisibleTo(dashboard_.get()))
        if (auto* amount = each->findChild<QLabel*>("keyFigureAmount")) return amount->text();
    return {};
  }
  bool findingNames(const QString& text) const {
    for (QLabel* finding : dashboard_->findChildren<QLabel*>("findingText"))
      if (finding->isVisibleTo(dashboard_.get()) && finding->text().contains(text)) return true;
    return false;
  }
  InvoicesController& invoices() { return container_->notifier(invoicesControllerProvider); }
  EntityRepository<Partner>& partners() { return *container_->read(partnersRepositoryProvider); }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
  AppRouter router_{appRouteTable(), QStringLiteral("/klienti")};
  std::unique_ptr<DashboardScreen> dashboard_;
};

// A sale saved by one member moves the revenue, the receivables and the book
// check on a colleague's dashboard of the same client; another firm that
// forges the client into its list counts none of it.
TEST(DashboardLive, ASaleReachesAColleaguesDashboardAndNoOtherFirms) {
  auto client = signedIn(accounts().ownerA);
  const QString company = newCompany(*client, accounts().ownerA.firmId);
  DashboardSession owner(accounts().ownerA, company);
  DashboardSession colleague(accounts().colleagueA, company);
  const Company stored{.id = company, .firmId = q(accounts().ownerA.firmId), .name = "Company " + company};
  DashboardSession outsider(accounts().ownerB, company, QList<Company>{stored});
  ASSERT_TRUE(runEventsUntil([&] { return colleague.figure("kpiRevenue") == formatMoney(0); },
                             std::chrono::seconds(20)))
      << colleague.figure("kpiRevenue").toStdString();

  const Partner customer{.id = newId(), .companyId = company, .name = "Drita SH.P.K.", .kind = PartnerKind::customer};
  waitFor(owner.partners().upsert(customer));
  const QDate today = QDate::currentDate();
  const Invoice sale{.companyId = company,
                     .kind = InvoiceKind::sale,
                     .number = "F-1",
                     .partnerId = customer.id,
                     .partnerName = customer.name,
                     .date = today,
                     .status = InvoiceStatus::issued,
                     .lines = {{.description = "Shërbim", .quantity = 1, .unitPrice = 100, .account = "7000"}}};
  // Dated two days ahead: a sale in the future for the book check.
  Invoice ahead = sale;
  ahead.id = newId();
  ahead.number = "F-AHEAD";
  ahead.date = today.addDays(2);
  ASSERT_TRUE(waitFor(owner.invoices().save(sale)));
  ASSERT_TRUE(waitFor(owner.invoices().save(ahead)));

  const double revenue = ahead.date.month() == today.month() ? 200 : 100;
  EXPECT_TRUE(runEventsUntil(
      [&] {
        return colleague.figure("kpiRevenue") == formatMoney(revenue) &&
               colleague.figure("kpiReceivables") == formatMoney(236) && colleague.findingNames("F-AHEAD");
      },
      std::chrono::seconds(30)))
      << colleague.figure("kpiRevenue").toStdString() << " " << colleague.figure("kpiReceivables").toStdString();

  EXPECT_EQ(outsider.figure("kpiRevenue"), formatMoney(0));
  EXPECT_EQ(outsider.figure("kpiReceivables"), formatMoney(0));
  EXPECT_FALSE(outsider.findingNames("F-AHEAD"));
}

}  // namespace
}  // namespace vt::test
