#pragma once

#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "vehicle_rentals". Times travel as UTC instants ("…Z") and read back
// in local time whatever offset the backend gives; an empty partner is null.
// A row without its keys, car or times, with a time that is no ISO-8601 text
// or with a value of the wrong kind can't be read.
class VehicleRentalCodec : public EntityCodec<VehicleRental> {
 public:
  QString table() const override { return QStringLiteral("vehicle_rentals"); }
  QString id(const VehicleRental& rental) const override { return rental.id; }
  QString companyId(const VehicleRental& rental) const override { return rental.companyId; }
  Json toRow(const VehicleRental& rental) const override;
  VehicleRental fromRow(const Json& row) const override;
};

}  // namespace vt
