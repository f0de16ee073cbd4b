/*
 * Builds the customer list by joining partners with their rentals. Rentals are grouped first, by
 * partner id or else by lowered name; partners then claim their groups, and groups left over
 * become rows without a partner. Rows keep pointers into the given rentals, which therefore have
 * to outlive them unchanged.
 */
#include "features/rentacar/domain/rent_customers.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "platform/utils/money_format.h"

namespace vt {

namespace {

// Stands in for a missing pickup, so customers who never rented sort below those with later
// pickups.
const QDateTime& noPickup() {
  static const QDateTime instant(QDate(2000, 1, 1), QTime(0, 0));
  return instant;
}

RentCustomer rowOf(QString name, std::optional<Partner> partner, QList<const VehicleRental*> rentals) {
  RentCustomer row{.name = std::move(name), .partner = std::move(partner), .rentals = std::move(rentals)};
  // Folded from row.name, since `name` has been moved from by now. matching() searches this copy
  // and folds only the search text.
  row.folded = row.name.toCaseFolded();
  double paid = 0;
  std::optional<QDateTime> latest;
  for (const VehicleRental* rental : row.rentals) {
    if (rental->status == RentalStatus::closed) paid += rental->total();
    if (!latest || rental->pickedAt > *latest) latest = rental->pickedAt;
  }
  row.paid = cents(paid);
  row.lastPickup = latest.value_or(noPickup());
  return row;
}

}  // namespace

QString RentCustomer::idNumber() const {
  // A partner's record wins even when its field is empty; the first rental answers only for rows
  // without a partner.
  if (partner) return partner->idNumber;
  return rentals.isEmpty() ? QString() : rentals.front()->idNumber;
}

QString RentCustomer::licence() const {
  if (partner) return partner->licenseNumber;
  return rentals.isEmpty() ? QString() : rentals.front()->driverLicense;
}

QString RentCustomer::phone() const {
  if (partner) return partner->phone;
  return rentals.isEmpty() ? QString() : rentals.front()->phone;
}

QList<RentCustomer> RentCustomers::of(const QList<Partner>& partners, const RowList<VehicleRental>& rentals) {
  QList<QString> order;
  QHash<QString, QList<const VehicleRental*>> groups;
  for (const VehicleRental& rental : rentals) {
    const QString key = rental.partnerId.isEmpty() ? rental.partnerName.toLower() : rental.partnerId;
    auto found = groups.find(key);
    if (found == groups.end()) {
      order.append(key);
      found = groups.insert(key, {});
    }
    found->append(&rental);
  }
  QList<RentCustomer> rows;
  QSet<QString> seen;
  for (const Partner& partner : partners) {
    // Skipped before being marked as seen, so rentals of an archived partner or a supplier can
    // still come out below as a row without a partner.
    if (partner.isArchived || partner.kind == PartnerKind::supplier) continue;
    const QString lowered = partner.name.toLower();
    auto found = groups.constFind(partner.id);
    if (found == groups.constEnd()) found = groups.constFind(lowered);
    QList<const VehicleRental*> own = found == groups.constEnd() ? QList<const VehicleRental*>() : *found;
    // Without rentals, only partners of the kind customer are listed.
    if (own.isEmpty() && partner.kind != PartnerKind::customer) continue;
    seen.insert(partner.id);
    seen.insert(lowered);
    rows.append(rowOf(partner.name, partner, std::move(own)));
  }
  for (const QString& key : order) {
    if (seen.contains(key)) continue;
    const QList<const VehicleRental*>& own = groups[key];
    // front() is sound: a group is created only to take a rental at once.
    rows.append(rowOf(own.front()->partnerName, std::nullopt, own));
  }
  // Stable, so equal pickups keep partners in their given order, ahead of the leftover groups.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RentCustomer& a, const RentCustomer& b) { return a.lastPickup > b.lastPickup; });
  return rows;
}

// Answers positions in `rows`, in their order; a blank search shows all of them.
QList<int> RentCustomers::matching(const QList<RentCustomer>& rows, const QString& search) {
  const QString wanted = search.trimmed().toCaseFolded();
  QList<int> shown;
  shown.reserve(rows.size());
  for (int i = 0; i < rows.size(); ++i)
    if (wanted.isEmpty() || rows[i].folded.contains(wanted)) shown.append(i);
  return shown;
}

}  // namespace vt
