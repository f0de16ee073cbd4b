#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>

#include "features/rent/domain/rent.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The rent contracts of every company. A lease's last posted month only
// moves forward: neither `upsert` nor `markPosted` ever sets a stored
// postedThrough to an earlier month (an upsert carrying an earlier one, or
// none, keeps the stored month).
class RentRepository : public EntityRepository<RentContract> {
 public:
  // Sets each lease's postedThrough to the later of its stored value and the
  // first day of `month`, leaving every other field as stored, in one write.
  // Fails, changing none of them, when one is no lease the caller may
  // change.
  virtual Future<void> markPosted(const QStringList& leaseIds, const QDate& month) = 0;
};

// Hosted over "rent_contracts" (the month through the procedure
// "rent_mark_posted"), or in memory on the local backend, which starts from
// the demonstration lease. Kept alive with the container.
extern const Provider<std::shared_ptr<RentRepository>> rentRepositoryProvider;

// The selected company's leases in the repository's order (callers sort);
// one empty list when no company is selected. A row the codec cannot read
// fails the read: an error of the stream, never an empty list.
extern const StreamProvider<QList<RentContract>> rentsStreamProvider;

}  // namespace vt
