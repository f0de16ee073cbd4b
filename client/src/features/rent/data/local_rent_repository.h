#pragma once

#include "features/rent/data/rent_repository.h"
#include "platform/data/local_entity_repository.h"

namespace vt {

// The leases of the local backend, in memory. A lease the hosted table
// refuses (RentContract::fault) is refused alike and stores nothing.
class LocalRentRepository : public LocalEntityRepository<RentContract, RentRepository> {
 public:
  using LocalEntityRepository::LocalEntityRepository;

  Future<void> upsert(const RentContract& lease) override;
  Future<void> upsertAll(const QList<RentContract>& leases) override;
  // Fails with std::invalid_argument, changing nothing, when one of the ids
  // is no stored lease.
  Future<void> markPosted(const QStringList& leaseIds, const QDate& month) override;

 private:
  // The lease with the later of its own and the stored last posted month.
  RentContract keepingPostedMonth(const RentContract& lease) const;
};

}  // namespace vt
