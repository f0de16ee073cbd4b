/*
 * Works out where each car of the fleet stands and sorts the cars by urgency. The rentals are
 * first reduced to two lookups by car, the open rental and the earliest reservation; each vehicle
 * is then ranked against them, and the sorted result is copied into FleetStatus values. The list
 * and rank() share rankOf, so they can't drift apart. state() decides separately and in another
 * order.
 */
#include "features/rentacar/domain/fleet_status.h"

#include <QHash>
#include <algorithm>

#include "features/rentacar/domain/local_instants.h"

namespace vt {

namespace {

// Compares calendar dates, not a span of 24 hours: 23:50 and 00:10 the next day are different
// days.
bool sameDay(const QDateTime& a, const QDateTime& b) { return a.date() == b.date(); }

// Each test made once: the first rank that holds, where free means no open
// rental, no service and no handover due.
int rankOf(const FixedAsset& asset, const QDateTime& now, const VehicleRental* current, const VehicleRental* next) {
  if (current) {
    if (current->isOverdue(now)) return 0;
    if (sameDay(current->dueAt, now)) return 1;
  }
  // Stands before the plain "out" test, so a car still out but with a handover due ranks 2 and not
  // 4.
  if (next && next->handoverDue(now)) return 2;
  if (current) return 4;
  return asset.inService(now.date()) ? 5 : 3;
}

}  // namespace

QList<FleetStatus> FleetStatus::of(const QList<FixedAsset>& assets, const RowList<VehicleRental>& rentals,
                                   const QDateTime& now) {
  std::vector<const VehicleRental*> held;
  held.reserve(static_cast<std::size_t>(rentals.size()));
  for (const VehicleRental& rental : rentals) held.push_back(&rental);
  return ofHeld(assets, held, now);
}

QList<FleetStatus> FleetStatus::ofHeld(const QList<FixedAsset>& assets, const std::vector<const VehicleRental*>& rentals,
                                   const QDateTime& now) {
  QHash<QString, const VehicleRental*> open;
  QHash<QString, const VehicleRental*> earliest;
  // Pickups compared as instants, each local day's offset asked once.
  LocalInstants instants;
  for (const VehicleRental* held : rentals) {
    const VehicleRental& rental = *held;
    if (rental.status == RentalStatus::open) {
      // insert replaces the value of a key it already has, which is why the later open rental
      // stays.
      open.insert(rental.assetId, &rental);
    } else if (rental.status == RentalStatus::reserved) {
      // A reference into the hash, null when the car is new there; assigning to it below updates
      // the entry in place.
      const VehicleRental*& candidate = earliest[rental.assetId];
      if (!candidate || instants.msecsSinceEpoch(rental.pickedAt) < instants.msecsSinceEpoch(candidate->pickedAt))
        candidate = &rental;
    }
  }
  // Ranked and sorted by reference; each status is made once, in its place.
  struct Ranked {
    int rank;
    QString title;
    const FixedAsset* asset;
    const VehicleRental* current;
    const VehicleRental* next;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(static_cast<std::size_t>(assets.size()));
  for (const FixedAsset& asset : assets) {
    if (asset.category != AssetCategory::vehicles || asset.isDisposed) continue;
    // value() answers a null pointer for a car without such a rental, and rankOf counts on that.
    const VehicleRental* current = open.value(asset.id);
    const VehicleRental* next = earliest.value(asset.id);
    ranked.push_back(Ranked{rankOf(asset, now, current, next), asset.title(), &asset, current, next});
  }
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.title < b.title;
  });
  QList<FleetStatus> sorted;
  sorted.reserve(static_cast<qsizetype>(ranked.size()));
  for (const Ranked& entry : ranked) {
    // Rentals and assets are copied only here, so the result stays valid after the inputs are
    // gone.
    FleetStatus& status = sorted.emplaceBack();
    status.asset = *entry.asset;
    status.now = now;
    if (entry.current) status.current = *entry.current;
    if (entry.next) status.next = *entry.next;
  }
  return sorted;
}

bool FleetStatus::isOverdue() const { return current && current->isOverdue(now); }

bool FleetStatus::dueToday() const { return current && !isOverdue() && sameDay(current->dueAt, now); }

bool FleetStatus::handoverToday() const { return next && next->handoverDue(now); }

bool FleetStatus::inService() const { return asset.inService(now.date()); }

VehicleState FleetStatus::state() const {
  if (isOverdue()) return VehicleState::overdue;
  if (current) return VehicleState::out;
  // Service is tested before the handover, unlike in rankOf: a car in service with a handover due
  // and no open rental has rank 2 but the state service.
  if (inService()) return VehicleState::service;
  if (handoverToday()) return VehicleState::reserved;
  return VehicleState::free;
}

int FleetStatus::rank() const {
  return rankOf(asset, now, current ? &*current : nullptr, next ? &*next : nullptr);
}

}  // namespace vt
