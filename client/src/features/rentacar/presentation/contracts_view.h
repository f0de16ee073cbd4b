#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/row_list.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

enum class ContractFilter { live, reserved, open, closed };

// Over every rental, whatever the search: live is reserved and open
// together; a cancelled rental is listed under closed but not counted.
struct ContractCounts {
  int live = 0;
  int reserved = 0;
  int open = 0;
  int closed = 0;

  bool operator==(const ContractCounts&) const = default;
};

ContractCounts countContracts(const RowList<VehicleRental>& rentals);

// The rentals that pass the search (in the number, the customer, the car's
// plate or name; any case) and the filter, in the list's order: live ones
// by the earliest pickup first, the others by the latest first. They point
// into `rentals`, copying none.
QList<const VehicleRental*> shownContracts(const RowList<VehicleRental>& rentals,
                                           const QHash<QString, FixedAsset>& cars, const QString& search,
                                           ContractFilter filter);

// The card's third line: times, days, rate, discount, place, deposit, km
// driven and over the limit.
QString contractFacts(const AppL10n& l10n, const VehicleRental& rental);

}  // namespace vt
