#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/invoices/domain/invoice.h"
#include "features/pos/domain/pos_sale.h"
#include "features/rentacar/domain/rent_settings.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// Every command of the rent-a-car desk that writes. Its state has no data:
// done, loading while a command runs, or the failure of the last command to
// end. Each command waits for the lists it reads (never taking a list that
// has not arrived as empty) and fails with their read's error.
//
// Billing is done once: the sale invoice of a rental, and of a car's sale,
// has an identifier that follows from the rental (from the car). A command
// repeated after a failure half-way finds that invoice stored and not
// cancelled, bills nothing again (no number, no payment, no receipt), saves
// it once more through the invoices controller, which finishes its entries
// without doubling them, and carries on with the steps left.
class RentACarController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  // Numbers a rental without a number (from the server on the hosted
  // backend), stores it, and remembers on its customer the identity data
  // the rental gives.
  Future<bool> saveRental(VehicleRental rental);
  // Opens a reservation at `at`; a due time not after `at` becomes `at`
  // plus 24 hours.
  Future<bool> handover(VehicleRental rental, QDateTime at, QString conditionOut, QString fuelOut,
                        std::optional<int> kmOut, double deposit);
  // Bills the returned car through the checkout (the rent less its
  // discount, the chosen extras, the return extras), closes the rental
  // with its invoice and raises the car's odometer. None when it failed or
  // no company is selected.
  Future<std::optional<PosSale>> closeRental(VehicleRental rental, QString conditionIn, QString extrasNote,
                                             QString fuelIn, std::optional<int> kmIn, double extras,
                                             QString paymentMethod, QDateTime returnedAt, FixedAsset vehicle);
  Future<bool> cancelRental(VehicleRental rental);
  // Sells the car for the gross `price`: an issued sale invoice of the "F-"
  // series (paid unless `method` is "later"), the disposal entry, the car
  // marked sold. An empty `partnerId` finds the buyer by name among the
  // company's partners, or creates the customer.
  Future<std::optional<Invoice>> sellVehicle(FixedAsset vehicle, QString buyer, QDate date, QString method,
                                             QString partnerId, double price);
  // No `until` ends the service period.
  Future<bool> setService(FixedAsset vehicle, std::optional<QDate> until, QString note = {});
  Future<bool> saveVehicle(FixedAsset vehicle);
  // Refused, with the reading's error, while the stored settings cannot be
  // read: nothing is silently put back to the defaults.
  Future<bool> saveSettings(RentSettings settings);
};

extern const AsyncNotifierProvider<RentACarController> rentACarControllerProvider;

// The identifier of the sale invoice that bills `rental`, or sells `vehicle`,
// the `attempt`th time (a cancelled invoice gives way to the next attempt).
QString rentalInvoiceId(const VehicleRental& rental, int attempt = 0);
QString vehicleSaleInvoiceId(const FixedAsset& vehicle, int attempt = 0);

// What selling `vehicle` for the gross `price` earns in the books: the sale
// invoice's net (the price less its VAT for a VAT-registered company, the
// price itself otherwise) less the book value, in cents.
double vehicleSaleResult(const Company& company, const FixedAsset& vehicle, double price);

}  // namespace vt
