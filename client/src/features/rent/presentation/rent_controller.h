#pragma once

#include <QDate>

#include "features/rent/domain/rent.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// The commands of the leases page. Its state has no data: done, loading
// while a command runs, or the failure of the last command. Each command
// answers whether it succeeded.
class RentController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  // Stores the lease; a stored later postedThrough stays.
  Future<bool> save(RentContract contract);
  // Posts the month of `month` for every active lease that covers it and
  // whose entry for it is not yet in the journal: the missing entries in one
  // write, then in one more the month of every such lease whose
  // postedThrough is earlier (also one whose entry was already there).
  // Waits for the first lists of leases and of rent entries, and fails with
  // their error. The first failing write ends the run; entries have fixed
  // identifiers, so running again never doubles one.
  Future<bool> postMonth(QDate month);
};

extern const AsyncNotifierProvider<RentController> rentControllerProvider;

}  // namespace vt
