#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "features/assets/data/assets_repository.h"
#include "features/assets/data/fixed_asset_codec.h"
#include "features/auth/data/demo_user.h"
#include "features/auth/domain/current_user.h"
#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/rentacar/data/rentals_codec.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "platform/async/first_value.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/data/local_entity_repository.h"
#include "platform/preferences/preferences_service.h"
#include "platform/state/state.h"
#include "support/temporary_preferences.h"

namespace vt {
namespace {

const QDate kDay{2026, 12, 14};

// A local table whose next write that `failWhen` picks fails once.
template <class T>
class FailOnce : public LocalEntityRepository<T> {
 public:
  explicit FailOnce(std::shared_ptr<const EntityCodec<T>> codec, const QList<T>& rows = {})
      : LocalEntityRepository<T>(std::move(codec), rows) {}
  Future<void> upsert(const T& row) override {
    if (failWhen && failWhen(row)) {
      failWhen = nullptr;
      return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    }
    return LocalEntityRepository<T>::upsert(row);
  }
  std::function<bool(const T&)> failWhen;
};

FixedAsset golf() {
  return FixedAsset{.id = "veh-test", .companyId = demoTradeId, .name = "VW Golf", .purchaseDate = QDate(2024, 1, 10),
                    .cost = 24000, .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400",
                    .accumulated = 6000, .plate = "01-111-KS", .vin = "WVW1", .odometer = 55000,
                    .vehicleClass = "Kompakte", .dailyRate = 35.5};
}

// "co-trade" on the local backend, which has an active till, with one car.
class RentACarControllerTest : public ::testing::Test {
 public:
  void SetUp() override {
    rentals = std::make_shared<FailOnce<VehicleRental>>(std::make_shared<VehicleRentalCodec>());
    assets = std::make_shared<FailOnce<FixedAsset>>(std::make_shared<FixedAssetCodec>(), QList<FixedAsset>{golf()});
    journal = std::make_shared<FailOnce<JournalEntry>>(std::make_shared<JournalEntryCodec>());
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentUserProvider.overrideWithValue(demoUser()),
        backendProvider.overrideWithValue(Backend::local),
        sharedPreferencesProvider.overrideWithValue(preferences.store()),
        demoDayProvider.overrideWithValue(kDay),
        rentalsRepositoryProvider.overrideWithValue(rentals),
        assetsRepositoryProvider.overrideWithValue(assets),
        journalRepositoryProvider.overrideWithValue(journal),
    });
    listening.push_back(container->listen(companiesStreamProvider, {}));
    drainEvents();
    waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
    drainEvents();
    listening.push_back(container->listen(rentACarControllerProvider, {}));
  }

  RentACarController& controller() { return container->notifier(rentACarControllerProvider); }
  QString error() {
    const AsyncValue<void>& state = container->read(rentACarControllerProvider);
    return state.hasError() ? QString::fromStdString(errorText(state.error())) : QString();
  }
  static std::string errorText(std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown";
    }
  }
  template <class T>
  QList<T> rows(const std::shared_ptr<EntityRepository<T>>& repository) {
    return waitFor(firstValue(repository->watch(demoTradeId)));
  }
  QList<Invoice> invoicesOf(const QString& note) {
    QList<Invoice> found;
    for (const Invoice& invoice : waitFor(firstValue(container->read(invoicesRepositoryProvider)->watch(demoTradeId))))
      if (invoice.note.startsWith(note)) found.append(invoice);
    return found;
  }
  int entries(const QString& prefix) {
    int count = 0;
    for (const JournalEntry& entry : rows<JournalEntry>(journal))
      if (entry.id.startsWith(prefix)) ++count;
    return count;
  }
  int couponsOf(const QString& invoiceId) {
    int count = 0;
    for (const FiscalCoupon& coupon : rows(container->read(fiscalCouponsRepositoryProvider)))
      if (coupon.invoiceId == invoiceId) ++count;
    return count;
  }
  VehicleRental open() {
    const QDateTime from(QDate(2026, 12, 10), QTime(10, 0));
    return VehicleRental{.id = "rental-1", .companyId = demoTradeId, .number = "QV-2026-00007", .assetId = "veh-test",
                         .partnerId = "p-grup", .partnerName = "Grup", .pickedAt = from, .dueAt = from.addDays(3),
                         .dailyRate = 35.50, .kmOut = 54000, .status = RentalStatus::open, .discountPercent = 10,
                         .extrasItems = {{"Child seat", 12}}};
  }
  std::optional<PosSale> close(const VehicleRental& rental, std::optional<int> kmIn = 56000, double extras = 20,
                               QString note = QStringLiteral("Karburant")) {
    return waitFor(controller().closeRental(rental, "OK", note, "4/4", kmIn, extras, "cash",
                                            rental.dueAt, golf()));
  }

  test::TemporaryPreferences preferences;
  std::shared_ptr<FailOnce<VehicleRental>> rentals;
  std::shared_ptr<FailOnce<FixedAsset>> assets;
  std::shared_ptr<FailOnce<JournalEntry>> journal;
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

}  // namespace

TEST_F(RentACarControllerTest, ClosingBillsTheThreeLinesAndClosesTheRental) {
  const std::optional<PosSale> sale = close(open());
  ASSERT_TRUE(sale) << error().toStdString();
  const Invoice& invoice = sale->invoice;
  ASSERT_EQ(invoice.lines.size(), 3u);
  EXPECT_TRUE(invoice.lines[0].description.startsWith(u"Qira e veturës VW Golf · 01-111-KS · 10.12.2026 – 13.12.2026"));
  EXPECT_TRUE(invoice.lines[0].description.endsWith(u" · kontrata QV-2026-00007"));
  EXPECT_EQ(invoice.lines[0].quantity, 3);
  EXPECT_EQ(invoice.lines[0].unit, QString::fromUtf8("ditë"));
  EXPECT_EQ(invoice.lines[0].discountPercent, 10);
  EXPECT_EQ(invoice.lines[1].description, "Child seat");
  EXPECT_EQ(invoice.lines[2].description, "Karburant");
  EXPECT_DOUBLE_EQ(invoice.gross(), 127.85);
  EXPECT_EQ(invoice.note, "Kontrata QV-2026-00007");
  EXPECT_EQ(invoice.partnerId, "p-grup");
  EXPECT_TRUE(sale->couponId);
  const VehicleRental stored = rows<VehicleRental>(rentals).at(0);
  EXPECT_EQ(stored.status, RentalStatus::closed);
  EXPECT_EQ(stored.invoiceId, invoice.id);
  EXPECT_EQ(rows<FixedAsset>(assets).at(0).odometer, 56000);

  // No return extras: no third line; extras without a note: "Shtesa"; an
  // odometer below the car's leaves it.
  VehicleRental second = open();
  second.id = "rental-2";
  const std::optional<PosSale> plain = close(second, 54000, 0);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->invoice.lines.size(), 2u);
  EXPECT_EQ(rows<FixedAsset>(assets).at(0).odometer, 56000);
  VehicleRental third = open();
  third.id = "rental-3";
  EXPECT_EQ(close(third, std::nullopt, 5, QString())->invoice.lines.at(2).description, "Shtesa");
}

// The closing invoice and its payment are the rental's total to the cent
// (3 × 40,00 is 120,00), and a car sold for 120,00 with VAT is billed 120,00.
// A charge or price below 0 is refused before anything is billed.
TEST_F(RentACarControllerTest, WhatIsBilledIsTheTotalShownAndNothingBelowZero) {
  VehicleRental rental = open();
  rental.dailyRate = 40;
  rental.discountPercent = 0;
  rental.extrasItems = {};
  ASSERT_DOUBLE_EQ(rental.total(), 120);
  const std::optional<PosSale> sale = close(rental, 56000, 0);
  ASSERT_TRUE(sale) << error().toStdString();
  EXPECT_DOUBLE_EQ(sale->invoice.gross(), 120);
  ASSERT_EQ(sale->invoice.payments.size(), 1u);
  EXPECT_DOUBLE_EQ(sale->invoice.payments.front().amount, 120);

  VehicleRental second = open();
  second.id = "rental-2";
  second.number = "QV-2026-00008";
  EXPECT_FALSE(close(second, 56000, -50));
  EXPECT_TRUE(error().contains(u"vehicle_rentals.extras")) << error().toStdString();
  EXPECT_TRUE(invoicesOf(QStringLiteral("Kontrata QV-2026-00008")).isEmpty());

  FixedAsset car = golf();
  car.id = QStringLiteral("veh-sold");
  waitFor(assets->upsert(car));
  EXPECT_FALSE(waitFor(controller().sellVehicle(car, "Drita", kDay, "cash", "", -11800)));
  EXPECT_TRUE(invoicesOf(QStringLiteral("Shitja e asetit")).isEmpty());
  const std::optional<Invoice> sold = waitFor(controller().sellVehicle(car, "Drita", kDay, "cash", "", 120));
  ASSERT_TRUE(sold) << error().toStdString();
  EXPECT_DOUBLE_EQ(sold->gross(), 120);
  EXPECT_DOUBLE_EQ(sold->payments.at(0).amount, 120);
}

// Each step failing once, then the same command again: one invoice, one
// payment, one receipt, the rental closed and the car's odometer raised.
TEST_F(RentACarControllerTest, AClosingRepeatedAfterAFailedStepBillsOnce) {
  struct Step {
    const char* what;
    std::function<void(RentACarControllerTest&)> fail;
  };
  const std::vector<Step> steps{
      {"the invoice's entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-inv-"); };
       }},
      {"the payment's entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-pay-"); };
       }},
      {"closing the rental", [](RentACarControllerTest& t) {
         t.rentals->failWhen = [](const VehicleRental& rental) { return rental.status == RentalStatus::closed; };
       }},
      {"raising the odometer", [](RentACarControllerTest& t) {
         t.assets->failWhen = [](const FixedAsset&) { return true; };
       }},
  };
  int n = 0;
  for (const Step& step : steps) {
    VehicleRental rental = open();
    rental.id = QStringLiteral("rental-fail-%1").arg(++n);
    rental.number = QStringLiteral("QV-2026-%1").arg(100 + n);
    waitFor(rentals->upsert(rental));
    step.fail(*this);
    EXPECT_FALSE(close(rental)) << step.what;
    EXPECT_FALSE(error().isEmpty()) << step.what;
    const std::optional<PosSale> again = close(rental);
    ASSERT_TRUE(again) << step.what << ": " << error().toStdString();
    const QList<Invoice> billed = invoicesOf(QStringLiteral("Kontrata ") + rental.number);
    ASSERT_EQ(billed.size(), 1) << step.what;
    EXPECT_EQ(billed[0].id, again->invoice.id);
    EXPECT_EQ(billed[0].payments.size(), 1u) << step.what;
    EXPECT_EQ(billed[0].status, InvoiceStatus::paid);
    EXPECT_EQ(entries(QStringLiteral("je-inv-") + billed[0].id), 1) << step.what;
    EXPECT_EQ(entries(QStringLiteral("je-pay-") + billed[0].payments[0].id), 1) << step.what;
    EXPECT_EQ(couponsOf(billed[0].id), 1) << step.what;
    for (const VehicleRental& stored : rows<VehicleRental>(rentals)) {
      if (stored.id == rental.id) {
        EXPECT_EQ(stored.invoiceId, billed[0].id) << step.what;
      }
    }
    EXPECT_EQ(rows<FixedAsset>(assets).at(0).odometer, 56000) << step.what;
  }
}

TEST_F(RentACarControllerTest, ASaleRepeatedAfterAFailedStepBillsAndDisposesOnce) {
  struct Step {
    const char* what;
    std::function<void(RentACarControllerTest&)> fail;
  };
  const std::vector<Step> steps{
      {"the invoice's entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-inv-"); };
       }},
      {"the disposal entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-disp-"); };
       }},
      {"the car", [](RentACarControllerTest& t) { t.assets->failWhen = [](const FixedAsset&) { return true; }; }},
  };
  int n = 0;
  for (const Step& step : steps) {
    FixedAsset car = golf();
    car.id = QStringLiteral("veh-sold-%1").arg(++n);
    waitFor(assets->upsert(car));
    step.fail(*this);
    const QDate day(2026, 12, 14);
    EXPECT_FALSE(waitFor(controller().sellVehicle(car, " drita ", day, "later", "", 11800))) << step.what;
    const std::optional<Invoice> sold = waitFor(controller().sellVehicle(car, " drita ", day, "later", "", 11800));
    ASSERT_TRUE(sold) << step.what << ": " << error().toStdString();
    const QList<Invoice> billed = invoicesOf(QStringLiteral("Shitja e asetit · VW Golf"));
    ASSERT_EQ(billed.size(), n) << step.what;
    EXPECT_EQ(entries(QStringLiteral("je-disp-") + car.id), 1);
    for (const FixedAsset& stored : rows<FixedAsset>(assets)) {
      if (stored.id != car.id) continue;
      EXPECT_TRUE(stored.isDisposed);
      EXPECT_EQ(stored.soldPrice, 11800);
      EXPECT_EQ(stored.soldOn, day);
    }
  }
  // "later": issued, no payment, 10 000 net and 18 % VAT; one new customer
  // for every spelling of the name.
  const Invoice sale = invoicesOf(QStringLiteral("Shitja e asetit · VW Golf")).at(0);
  EXPECT_EQ(sale.status, InvoiceStatus::issued);
  EXPECT_TRUE(sale.payments.empty());
  EXPECT_DOUBLE_EQ(sale.net(), 10000);
  EXPECT_DOUBLE_EQ(sale.vat(), 1800);
  EXPECT_EQ(sale.lines.at(0).account, "7900");
  EXPECT_EQ(sale.lines.at(0).description, QString::fromUtf8("Shitja e veturës VW Golf · 01-111-KS · VIN WVW1"));
  EXPECT_TRUE(sale.number.startsWith(u"F-"));
  int named = 0;
  for (const Partner& partner : rows(container->read(partnersRepositoryProvider)))
    if (partner.name.trimmed().toLower() == u"drita") {
      ++named;
      EXPECT_EQ(partner.country, QString::fromUtf8("Kosovë"));
      EXPECT_EQ(partner.id, sale.partnerId);
    }
  EXPECT_EQ(named, 1);
}

TEST_F(RentACarControllerTest, NumbersWaitForTheTableAndDriverDataIsKeptWhereGiven) {
  // Nothing watches the rentals yet: the number still follows the table.
  waitFor(rentals->upsert(open().copyWith({.number = QStringLiteral("QV-2025-00012")})));
  VehicleRental fresh = open();
  fresh.id = "rental-new";
  fresh.number.clear();
  fresh.pickedAt = QDateTime(QDate(2025, 3, 3), QTime(9, 0));
  fresh.status = RentalStatus::reserved;
  fresh.phone.clear();
  fresh.driverLicense = "KS-NEW";
  const Partner before = [&] {
    for (const Partner& p : rows(container->read(partnersRepositoryProvider)))
      if (p.id == u"p-grup") return p;
    return Partner{};
  }();
  ASSERT_TRUE(waitFor(controller().saveRental(fresh))) << error().toStdString();
  QString number;
  for (const VehicleRental& stored : rows<VehicleRental>(rentals))
    if (stored.id == u"rental-new") number = stored.number;
  EXPECT_EQ(number, "QV-2025-00013");
  for (const Partner& p : rows(container->read(partnersRepositoryProvider)))
    if (p.id == u"p-grup") {
      EXPECT_EQ(p.licenseNumber, "KS-NEW");
      EXPECT_EQ(p.phone, before.phone);
      EXPECT_EQ(p.idNumber, before.idNumber);
    }

  // Handing over keeps a later due time, and gives a passed one a day.
  const QDateTime at(QDate(2025, 3, 3), QTime(10, 0));
  fresh.number = number;
  fresh.dueAt = at.addDays(2);
  ASSERT_TRUE(waitFor(controller().handover(fresh, at, "OK", "4/4", 54000, 150)));
  fresh.dueAt = at.addSecs(-60);
  ASSERT_TRUE(waitFor(controller().handover(fresh, at, "OK", "4/4", std::nullopt, 150)));
  for (const VehicleRental& stored : rows<VehicleRental>(rentals))
    if (stored.id == u"rental-new") {
      EXPECT_EQ(stored.dueAt, at.addDays(1));
      EXPECT_EQ(stored.status, RentalStatus::open);
    }
}

TEST_F(RentACarControllerTest, UnreadableSettingsAreNeitherUsedNorReplaced) {
  auto companies = container->read(companiesRepositoryProvider);
  Company trade = *container->read(selectedCompanyProvider);
  waitFor(companies->upsert(trade.copyWith({.rentalSettings = Json{{"default_deposit", "150"}}})));
  drainEvents();
  const std::optional<Company> read = container->read(selectedCompanyProvider);
  ASSERT_TRUE(read);
  EXPECT_THROW(rentSettingsOf(*read), RentSettingsUnreadable);

  RentSettings replacement;
  replacement.defaultDeposit = 300;
  EXPECT_FALSE(waitFor(controller().saveSettings(replacement)));
  EXPECT_TRUE(error().contains(u"rental_settings.default_deposit")) << error().toStdString();
  drainEvents();
  EXPECT_EQ(container->read(selectedCompanyProvider)->rentalSettings, (Json{{"default_deposit", "150"}}));
}

}  // namespace vt
