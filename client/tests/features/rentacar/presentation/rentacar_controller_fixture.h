/*
 * Lets a test run a controller command, break one of its writes and repeat it. FailOnce turns a
 * chosen upsert into a failed future, and the fixture hands such tables to the container while
 * keeping its own pointers to them. open() and golf() belong together: the rental names the car's
 * id, and close() passes both on. A failed command gives an empty optional, and error() then reads
 * the reason from the controller's state.
 */
#pragma once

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

// What the rent-a-car controller tests share: local tables whose next write
// can be made to fail and a container over them with one car.

namespace vt {

// One day after the rental from open() is due back, on 13 December.
inline const QDate kDay{2026, 12, 14};

// A local table whose next write that `failWhen` picks fails once.
template <class T>
class FailOnce : public LocalEntityRepository<T> {
 public:
  explicit FailOnce(std::shared_ptr<const EntityCodec<T>> codec, const QList<T>& rows = {})
      : LocalEntityRepository<T>(std::move(codec), rows) {}
  Future<void> upsert(const T& row) override {
    // The predicate is cleared before the error is returned, so a repeat of the same write goes
    // through. The refused row is not passed on, and a row the predicate does not pick leaves the
    // failure armed.
    if (failWhen && failWhen(row)) {
      failWhen = nullptr;
      return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    }
    return LocalEntityRepository<T>::upsert(row);
  }
  std::function<bool(const T&)> failWhen;
};

// The odometer lies between the 54000 at which open() starts and the 56000 that close() reports by
// default, so a default closing raises it.
inline FixedAsset golf() {
  return FixedAsset{.id = "veh-test", .companyId = demoTradeId, .name = "VW Golf", .purchaseDate = QDate(2024, 1, 10),
                    .cost = 24000, .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400",
                    .accumulated = 6000, .plate = "01-111-KS", .vin = "WVW1", .odometer = 55000,
                    .vehicleClass = "Kompakte", .dailyRate = 35.5};
}

// "co-trade" on the local backend, which has an active till, with one car.
class RentACarControllerTest : public ::testing::Test {
 public:
  void SetUp() override;

  RentACarController& controller() { return container->notifier(rentACarControllerProvider); }
  QString error() {
    const AsyncValue<void>& state = container->read(rentACarControllerProvider);
    return state.hasError() ? QString::fromStdString(errorText(state.error())) : QString();
  }
  static std::string errorText(std::exception_ptr error) {
    try {
      // The message can be reached only by rethrowing; the pointer must not be null.
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown";
    }
  }
  // Takes a snapshot from the first value of the watch stream. A FailOnce pointer needs T written
  // out, as in rows<FixedAsset>(assets), because deduction does not look through the conversion to
  // the base repository.
  template <class T>
  QList<T> rows(const std::shared_ptr<EntityRepository<T>>& repository) {
    return waitFor(firstValue(repository->watch(demoTradeId)));
  }
  QList<Invoice> invoicesOf(const QString& note);
  int entries(const QString& prefix);
  int couponsOf(const QString& invoiceId);
  // Three days at 35.50 make 106.50, less 10 % is 95.85, and the seat adds 12. The id is fixed, so
  // a test with several rentals changes it on its copy.
  VehicleRental open() {
    const QDateTime from(QDate(2026, 12, 10), QTime(10, 0));
    return VehicleRental{.id = "rental-1", .companyId = demoTradeId, .number = "QV-2026-00007", .assetId = "veh-test",
                         .partnerId = "p-grup", .partnerName = "Grup", .pickedAt = from, .dueAt = from.addDays(3),
                         .dailyRate = 35.50, .kmOut = 54000, .status = RentalStatus::open, .discountPercent = 10,
                         .extrasItems = {{"Child seat", 12}}};
  }
  std::optional<PosSale> close(const VehicleRental& rental, std::optional<int> kmIn = 56000, double extras = 20,
                               QString note = QStringLiteral("Karburant")) {
    // The return time is the due time, so the agreed three days are billed. The car passed in is a
    // new golf() and not the stored row, so its odometer is 55000 on a repeat too.
    return waitFor(controller().closeRental(rental, "OK", note, "4/4", kmIn, extras, "cash",
                                            rental.dueAt, golf()));
  }

  test::TemporaryPreferences preferences;
  std::shared_ptr<FailOnce<VehicleRental>> rentals;
  std::shared_ptr<FailOnce<FixedAsset>> assets;
  std::shared_ptr<FailOnce<JournalEntry>> journal;
  // Members are destroyed in reverse order, so the subscriptions go before the container and the
  // preferences after it.
  std::unique_ptr<ProviderContainer> container;
  std::vector<Subscription> listening;
};

}  // namespace vt
