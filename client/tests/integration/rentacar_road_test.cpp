#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "db/connection.h"
#include "features/assets/data/assets_repository.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/data/supabase_fiscal_service.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/domain/balances.h"
#include "features/partners/data/partners_repository.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/presentation/rental_contract_pdf.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "hosted_accounts.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/temporary_preferences.h"

namespace vt::test {
namespace {

// One desk of the company: a program signed in as `member`, the company
// selected, its lists read live.
struct Desk {
  Desk(const Member& member, std::shared_ptr<HostedClient> client, const QString& companyId)
      : container(std::vector<Override>{
            backendProvider.overrideWithValue(Backend::supabase),
            supabaseClientProvider.overrideWithValue(std::move(client)),
            sharedPreferencesProvider.overrideWithValue(preferences.store()),
            // What would be printed is kept instead of reaching a print dialog.
            contractPrinterProvider.overrideWithValue(ContractPrinter(
                [this](QWidget*, ProviderContainer&, QString fileName, doc::PageFlow flow) -> Future<void> {
                  printed.emplace_back(fileName, doc::writePdf(flow));
                  return Future<void>::value();
                })),
            currentUserProvider.overrideWithValue(std::optional<AppUser>(
                AppUser{.id = q(member.userId), .email = q(member.email), .teamId = q(member.firmId)})),
        }) {
    listening.push_back(container.listen(companiesStreamProvider, {}));
    if (!runEventsUntil([&] {
          const auto& companies = container.read(companiesStreamProvider);
          return companies.valueOrNull() && !companies.valueOrNull()->isEmpty();
        }))
      throw std::runtime_error("no companies");
    waitFor(container.notifier(selectedCompanyIdProvider).select(companyId));
    listening.push_back(container.listen(invoicesStreamProvider, {}));
    listening.push_back(container.listen(journalStreamProvider, {}));
    listening.push_back(container.listen(rentalsStreamProvider, {}));
    listening.push_back(container.listen(fiscalCouponsStreamProvider, {}));
    listening.push_back(container.listen(accountMappingProvider, {}));
    listening.push_back(container.listen(rentACarControllerProvider, {}));
  }
  RentACarController& desk() { return container.notifier(rentACarControllerProvider); }
  QString error() {
    const AsyncValue<void>& state = container.read(rentACarControllerProvider);
    return state.hasError() ? errorMessage(state.error()) : QString();
  }
  std::optional<VehicleRental> rental(const QString& id) {
    const auto* rentals = container.read(rentalsStreamProvider).valueOrNull();
    if (!rentals) return std::nullopt;
    for (const VehicleRental& rental : *rentals)
      if (rental.id == id) return rental;
    return std::nullopt;
  }
  bool shows(const QString& id, RentalStatus status) {
    const std::optional<VehicleRental> shown = rental(id);
    return shown && shown->status == status;
  }
  template <class T>
  std::optional<T> find(const StreamProvider<QList<T>>& provider, const std::function<bool(const T&)>& which) {
    const auto* rows = container.read(provider).valueOrNull();
    if (!rows) return std::nullopt;
    for (const T& row : *rows)
      if (which(row)) return row;
    return std::nullopt;
  }

  std::vector<std::pair<QString, QByteArray>> printed;
  TemporaryPreferences preferences;
  ProviderContainer container;
  std::vector<Subscription> listening;
};

// The accounts the journal moves, without those that end at zero, in cents.
std::map<QString, long long> trialBalance(const QList<JournalEntry>& journal) {
  std::map<QString, long long> held;
  for (const AccountAmounts::Item& item : Balances(journal).net())
    if (const auto cents = std::llround(item.amount * 100); cents != 0) held[item.code] = cents;
  return held;
}

// A company with an active test till and two desks over the real server: A
// books a car, hands it over and takes it back, while B's lists follow each
// step and come to hold the paid sale with its receipt; then A sells the car
// and the journal holds the sale and the disposal.
TEST(RentACarRoad, OneDeskRentsAndSellsACarWhileAnotherFollows) {
  auto& backend = TestBackend::get();
  const Member owner = backend.newMember(0);
  Member colleague = backend.newMember(0);
  vts::db::Connection database(backend.conninfo());
  database.exec("update public.profiles set team_id = $2 where id = $1", {colleague.userId, owner.firmId});
  colleague.firmId = owner.firmId;
  auto clientA = signedIn(owner);
  const QString companyId = newCompany(*clientA, owner.firmId);
  database.exec("update public.companies set nui = '811234568', is_vat_registered = true where id = $1",
                {companyId.toStdString()});
  const Member staff = backend.newMember(0);
  backend.admin({"make-staff", staff.email});
  waitFor(SupabaseFiscalService(signedIn(staff))
              .onboard(FiscalOnboarding{.companyId = companyId, .operatorId = QStringLiteral("op1")}));

  Desk a(owner, clientA, companyId);
  Desk b(colleague, signedIn(colleague), companyId);
  ASSERT_TRUE(runEventsUntil([&] { return b.container.read(rentalsStreamProvider).valueOrNull() != nullptr; }));

  const FixedAsset golf{.id = newId(), .companyId = companyId, .name = "VW Golf", .purchaseDate = QDate(2022, 1, 10),
                        .cost = 24000, .usefulLifeYears = 8, .category = AssetCategory::vehicles, .account = "0400",
                        .accumulated = 6000, .plate = "01-234-KS", .odometer = 54000, .dailyRate = 59};
  waitFor(a.container.read(assetsRepositoryProvider)->upsert(golf));
  const Partner customer{.id = newId(), .companyId = companyId, .name = "Arben Krasniqi",
                         .kind = PartnerKind::customer, .isIndividual = true};
  waitFor(a.container.read(partnersRepositoryProvider)->upsert(customer));

  // Booked: numbered by the server, B sees the reservation.
  const QDateTime returned = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() / 60 * 60);
  const QDateTime picked = returned.addSecs(-48 * 3600);
  const VehicleRental booking{.id = newId(), .companyId = companyId, .assetId = golf.id, .partnerId = customer.id,
                              .partnerName = customer.name, .idNumber = "1234567890", .pickedAt = picked,
                              .dueAt = returned, .dailyRate = 59, .status = RentalStatus::reserved};
  ASSERT_TRUE(waitFor(a.desk().saveRental(booking))) << a.error().toStdString();
  const QString number = QStringLiteral("QV-%1-00001").arg(picked.date().year());
  ASSERT_TRUE(runEventsUntil([&] { return b.rental(booking.id) && b.rental(booking.id)->number == number; },
                             liveListDeadline * 4));
  EXPECT_EQ(b.rental(booking.id)->status, RentalStatus::reserved);

  // B books the same car for days that overlap A's, as an editor opened
  // before A's booking would: the server refuses it naming A's contract, and
  // nothing is stored.
  const VehicleRental overlapping{.id = newId(), .companyId = companyId, .assetId = golf.id,
                                  .partnerId = customer.id, .partnerName = customer.name, .idNumber = "1234567890",
                                  .pickedAt = picked.addSecs(24 * 3600), .dueAt = returned.addSecs(24 * 3600),
                                  .dailyRate = 59, .status = RentalStatus::reserved};
  EXPECT_FALSE(waitFor(b.desk().saveRental(overlapping)));
  const AsyncValue<void>& refused = b.container.read(rentACarControllerProvider);
  ASSERT_TRUE(refused.hasError());
  EXPECT_EQ(rentalClashNumber(refused.error()), std::optional<QString>(number)) << b.error().toStdString();
  EXPECT_EQ(database.exec("select count(*) from public.vehicle_rentals where id = $1", {overlapping.id.toStdString()})
                .number(0, 0),
            0);

  // Handed over.
  ASSERT_TRUE(waitFor(a.desk().handover(*b.rental(booking.id), picked, "Pa dëmtime", "4/4", 54000, 200)))
      << a.error().toStdString();
  ASSERT_TRUE(runEventsUntil([&] { return b.shows(booking.id, RentalStatus::open); }, liveListDeadline * 4));
  EXPECT_EQ(b.rental(booking.id)->kmOut, 54000);
  EXPECT_EQ(b.rental(booking.id)->deposit, 200);
  // The contract handed to the customer is the rental as stored, under its number.
  QWidget counter;
  waitFor(printStoredContract(&counter, a.container, companyId, booking.id, golf));
  ASSERT_EQ(a.printed.size(), 1U);
  EXPECT_EQ(a.printed[0].first, QStringLiteral("Kontrata-%1.pdf").arg(number));
  EXPECT_TRUE(a.printed[0].second.startsWith("%PDF"));

  // Taken back after two days: billed through the checkout with its receipt.
  const std::optional<PosSale> sale =
      waitFor(a.desk().closeRental(*b.rental(booking.id), "OK", QString(), "4/4", 54420, 0, "cash", returned, golf));
  ASSERT_TRUE(sale) << a.error().toStdString();
  ASSERT_TRUE(sale->couponId) << sale->fiscalError.value_or(QString()).toStdString();
  ASSERT_TRUE(runEventsUntil([&] { return b.shows(booking.id, RentalStatus::closed); }, liveListDeadline * 4));
  EXPECT_EQ(b.rental(booking.id)->invoiceId, sale->invoice.id);
  EXPECT_EQ(b.rental(booking.id)->kmIn, 54420);

  const auto paidSale = [&] {
    return b.find<Invoice>(invoicesStreamProvider, [&](const Invoice& i) { return i.id == sale->invoice.id; });
  };
  const auto receipt = [&] {
    return b.find<FiscalCoupon>(fiscalCouponsStreamProvider,
                                [&](const FiscalCoupon& c) { return c.invoiceId == sale->invoice.id; });
  };
  ASSERT_TRUE(runEventsUntil([&] { return paidSale() && receipt(); }, liveListDeadline * 4));
  EXPECT_EQ(paidSale()->status, InvoiceStatus::paid);
  EXPECT_EQ(paidSale()->partnerId, customer.id);
  EXPECT_DOUBLE_EQ(paidSale()->gross(), 118);
  EXPECT_EQ(receipt()->id, *sale->couponId);
  EXPECT_TRUE(receipt()->isFiscalized());
  EXPECT_EQ(receipt()->total, 11800);

  // Sold for 11 800 with VAT: 10 000 of revenue and 1 800 of VAT; the car
  // leaves the books at its cost of 24 000, of which 6 000 was written off
  // and 18 000 is the loss of its remaining value.
  const QDate today = QDate::currentDate();
  const std::optional<Invoice> sold =
      waitFor(a.desk().sellVehicle(golf, "Blerim Gashi", today, "cash", QString(), 11800));
  ASSERT_TRUE(sold) << a.error().toStdString();
  EXPECT_EQ(sold->status, InvoiceStatus::paid);
  EXPECT_DOUBLE_EQ(sold->gross(), 11800);

  const QList<JournalEntry> journal =
      waitFor(firstValue(a.container.read(journalRepositoryProvider)->watch(companyId)));
  // The rental: 118 in cash, 100 of service revenue and 18 of VAT; the
  // car's sale: 11 800 in cash, 10 000 on "7900" and 1 800 of VAT.
  const std::map<QString, long long> expected{
      {"0400", -2400000},  // the car's cost out
      {"0900", 600000},    // its depreciation written back
      {"1000", 1191800},   // 118 + 11 800 taken in cash
      {"2100", -181800},   // 18 + 1 800 of VAT owed
      {"5900", 1800000},   // its remaining value lost
      {"7100", -10000},    // the rent
      {"7900", -1000000},  // the car's sale
  };
  EXPECT_EQ(trialBalance(journal), expected);
}

}  // namespace
}  // namespace vt::test
