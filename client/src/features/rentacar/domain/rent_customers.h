#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "features/partners/domain/partner.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/row_list.h"

namespace vt {

// One renter of the desk: a customer of the partner register, or a name
// that only rentals carry, with its rentals newest pickup first. The rentals
// are those of the list the row was made from, which must outlive it.
struct RentCustomer {
  QString name{};
  std::optional<Partner> partner{};
  QList<const VehicleRental*> rentals{};
  // The name case-folded, what the search compares.
  QString folded{};
  // The closed rentals' totals, in cents.
  double paid = 0;
  // The latest pickup of any status; 1 January 2000 without rentals.
  QDateTime lastPickup{};

  // Personal number, driving licence and phone: the partner's own, or the
  // first rental's for a renter without a partner.
  QString idNumber() const;
  QString licence() const;
  QString phone() const;

  bool operator==(const RentCustomer&) const = default;
};

namespace RentCustomers {

// Rentals go to a group keyed by their partner, else by their renter name
// in lower case. A customer (or a partner of either kind with rentals) that
// is not archived takes the group of its identifier, else of its name, and
// claims both keys; every unclaimed group is a renter without a partner.
// Sorted by the latest pickup, newest first; ties keep the partners' order.
// The rows point into `rentals`, copying none.
QList<RentCustomer> of(const QList<Partner>& partners, const RowList<VehicleRental>& rentals);
// The positions in `rows` whose folded name holds the trimmed search.
QList<int> matching(const QList<RentCustomer>& rows, const QString& search);

}  // namespace RentCustomers

}  // namespace vt
