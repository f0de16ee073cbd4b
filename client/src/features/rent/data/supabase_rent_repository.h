#pragma once

#include "features/rent/data/rent_repository.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

// The leases of the hosted backend; the server keeps a stored month from
// moving back on every write, and "rent_mark_posted" sets the month alone, of
// all the leases given in one call.
class SupabaseRentRepository : public SupabaseEntityRepository<RentContract, RentRepository> {
 public:
  using SupabaseEntityRepository::SupabaseEntityRepository;

  Future<void> markPosted(const QStringList& leaseIds, const QDate& month) override;
};

}  // namespace vt
