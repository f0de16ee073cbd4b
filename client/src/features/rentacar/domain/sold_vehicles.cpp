/*
 * Joins disposed vehicles with their closed rentals in one pass over each list, through a hash
 * from asset id to position in the result.
 */
#include "features/rentacar/domain/sold_vehicles.h"

#include <QHash>
#include <algorithm>

#include "platform/utils/money_format.h"

namespace vt {

QList<SoldVehicle> SoldVehicles::of(const QList<FixedAsset>& assets, const RowList<VehicleRental>& rentals,
                                    const std::function<std::optional<double>(const FixedAsset&)>& invoicedNet) {
  QList<SoldVehicle> sold;
  QHash<QString, qsizetype> index;
  for (const FixedAsset& asset : assets) {
    if (asset.category != AssetCategory::vehicles || !asset.isDisposed) continue;
    // Holds the position the append below gives; sorting moves the entries, so it must wait until
    // the rentals are added.
    index.insert(asset.id, sold.size());
    SoldVehicle entry{.car = asset, .bookValue = cents(asset.cost - asset.accumulated),
                      .salePrice = asset.soldPrice.value_or(0)};
    if (asset.soldPrice) {
      // The invoice is asked for only when a price is recorded. With a book value of 8000, a price
      // of 9000 gives 1000, but an invoice net of 7500 gives -500.
      const std::optional<double> net = invoicedNet ? invoicedNet(asset) : std::nullopt;
      entry.result = cents(net.value_or(*asset.soldPrice) - entry.bookValue);
    }
    sold.append(entry);
  }
  for (const VehicleRental& rental : rentals) {
    if (rental.status != RentalStatus::closed) continue;
    const auto found = index.constFind(rental.assetId);
    if (found == index.constEnd()) continue;
    SoldVehicle& entry = sold[*found];
    entry.rentedDays += rental.days();
    entry.earned += rental.total();
  }
  for (SoldVehicle& entry : sold) entry.earned = cents(entry.earned);
  std::stable_sort(sold.begin(), sold.end(), [](const SoldVehicle& a, const SoldVehicle& b) {
    return a.car.soldOn.value_or(a.car.purchaseDate) > b.car.soldOn.value_or(b.car.purchaseDate);
  });
  return sold;
}

}  // namespace vt
