#pragma once

#include <QDateTime>
#include <QList>
#include <exception>
#include <memory>
#include <optional>

#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/async/future.h"
#include "platform/data/entity_repository.h"
#include "platform/data/hosted_data.h"
#include "platform/data/local_entity_repository.h"
#include "platform/data/row_list.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The rentals of every company: hosted over "vehicle_rentals", or in memory
// on the local backend, which starts from the demonstration rentals. Kept
// alive with the container.
extern const Provider<std::shared_ptr<EntityRepository<VehicleRental>>> rentalsRepositoryProvider;

// The local backend's rentals. A live rental that overlaps another live
// rental of its car is refused with RentalClash and stores nothing, as the
// server refuses it; so is a rental the hosted table refuses
// (RentalRules::faultOf), with its 400 answer.
class LocalRentalsRepository : public LocalEntityRepository<VehicleRental> {
 public:
  using LocalEntityRepository::LocalEntityRepository;

  Future<void> upsert(const VehicleRental& rental) override;
  Future<void> upsertAll(const QList<VehicleRental>& rentals) override;
};

// The number of the contract that holds the car, when `error` is a save
// refused for that (by either backend).
std::optional<QString> rentalClashNumber(const std::exception_ptr& error);

// The selected company's rentals, latest pickup first (ties by id), live by
// changed rows: a change moves the rentals it changed, and a long list read
// in full is sorted on a worker. One empty list when no company is selected;
// a row that cannot be read fails the stream.
extern const StreamProvider<RowList<VehicleRental>> rentalsStreamProvider;

// Contract numbers "QV-<year>-NNNNN" by pickup year. On the hosted backend
// the server gives them under a lock, above the highest stored number of
// that year, so two desks never give one number twice; locally they follow
// the rentals given, which the caller has read from the table.
class RentalNumbers {
 public:
  virtual ~RentalNumbers() = default;
  virtual Future<QString> next(QString companyId, QList<VehicleRental> rentals, QDateTime pickup) = 0;
};

class LocalRentalNumbers : public RentalNumbers {
 public:
  Future<QString> next(QString companyId, QList<VehicleRental> rentals, QDateTime pickup) override;
};

// The remote procedure "rental_number_next".
class SupabaseRentalNumbers : public RentalNumbers {
 public:
  explicit SupabaseRentalNumbers(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}
  Future<QString> next(QString companyId, QList<VehicleRental> rentals, QDateTime pickup) override;

 private:
  std::shared_ptr<HostedData> client_;
};

extern const Provider<std::shared_ptr<RentalNumbers>> rentalNumbersProvider;

}  // namespace vt
