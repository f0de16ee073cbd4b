#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/app_route_table.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/items/data/items_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/reports/presentation/cards_screen.h"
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

// One run of the program by a member, on one company of the real server.
class CardsSession {
 public:
  CardsSession(const Member& member, const QString& companyId) : client_(signedIn(member)) {
    std::vector<Override> overrides = memberOverrides(member, client_, preferences_.store());
    overrides.push_back(appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()));
    container_ = std::make_unique<ProviderContainer>(std::move(overrides));
    listening_ = readyToSell(*container_, companyId);
  }
  ~CardsSession() {
    screens_.clear();
    listening_.clear();
    container_.reset();
  }

  CardsScreen& open(const QString& tab, const QString& id) {
    screens_.push_back(std::make_unique<CardsScreen>(*container_, router_, tab, id));
    screens_.back()->resize(1280, 800);
    screens_.back()->show();
    return *screens_.back();
  }
  InvoicesController& invoices() { return container_->notifier(invoicesControllerProvider); }
  ProviderContainer& container() { return *container_; }

 private:
  TemporaryPreferences preferences_;
  std::shared_ptr<HostedClient> client_;
  std::unique_ptr<ProviderContainer> container_;
  std::vector<Subscription> listening_;
  AppRouter router_{appRouteTable(), QStringLiteral("/kartelat")};
  std::vector<std::unique_ptr<CardsScreen>> screens_;
};

// The account card of 1200 and a customer's card stand open on one client;
// a sale a colleague saves on another client of the firm reaches both.
TEST(CardsLive, ASaleSavedOnAnotherClientReachesTheOpenAccountAndPartnerCards) {
  auto client = signedIn(accounts().ownerA);
  const QString company = newCompany(*client, accounts().ownerA.firmId);
  CardsSession owner(accounts().ownerA, company);
  CardsSession colleague(accounts().colleagueA, company);

  const Partner customer{.id = newId(), .companyId = company, .name = "Drita SH.P.K.", .kind = PartnerKind::customer};
  waitFor(owner.container().read(partnersRepositoryProvider)->upsert(customer));
  CardsScreen& account = owner.open("account", {});
  account.chooseAccount(QStringLiteral("1200"));
  CardsScreen& partner = owner.open("partner", customer.id);
  ASSERT_TRUE(runEventsUntil([&] { return account.table().has_value() && partner.table().has_value(); },
                             std::chrono::seconds(20)));
  EXPECT_EQ(account.table()->rows.size(), 1);  // the opening alone
  EXPECT_EQ(partner.facts().last().value, formatMoney(0));

  const Invoice sale{.companyId = company,
                     .kind = InvoiceKind::sale,
                     .number = "F-1",
                     .partnerId = customer.id,
                     .partnerName = customer.name,
                     .date = QDate::currentDate(),
                     .status = InvoiceStatus::issued,
                     .lines = {{.description = "Shërbim", .quantity = 1, .unitPrice = 100, .account = "7000"}}};
  ASSERT_TRUE(waitFor(colleague.invoices().save(sale)));

  EXPECT_TRUE(runEventsUntil(
      [&] {
        return account.table() && account.table()->rows.size() == 2 && partner.facts().last().value == formatMoney(118);
      },
      std::chrono::seconds(30)));
  EXPECT_EQ((*account.table()->totals)[5], QVariant(118.0));
  EXPECT_EQ(partner.table()->rows.size(), 2);
}

}  // namespace
}  // namespace vt::test
