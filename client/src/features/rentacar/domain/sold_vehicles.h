#pragma once

#include <QList>
#include <functional>
#include <optional>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/row_list.h"

namespace vt {

// A car that left the fleet, with what it earned and what its sale made.
struct SoldVehicle {
  FixedAsset car{};
  // Over its closed rentals.
  int rentedDays = 0;
  double earned = 0;
  double bookValue = 0;
  double salePrice = 0;
  // The sale's net less the book value: the net of its sale invoice when
  // there is one, else the price as recorded; 0 without a price.
  double result = 0;

  bool operator==(const SoldVehicle&) const = default;
};

namespace SoldVehicles {

// The disposed vehicles, newest sale first (the purchase date standing in
// for a missing sale date). `invoicedNet` gives the net of a car's sale
// invoice, none when the sale has no invoice.
QList<SoldVehicle> of(const QList<FixedAsset>& assets, const RowList<VehicleRental>& rentals,
                      const std::function<std::optional<double>(const FixedAsset&)>& invoicedNet);

}  // namespace SoldVehicles

}  // namespace vt
