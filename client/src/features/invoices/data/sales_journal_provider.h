#pragma once

#include <vector>

#include "features/invoices/domain/sales_journal.h"
#include "platform/state/async_value.h"
#include "platform/state/provider.h"

namespace vt {

// The sales journal of the selected company's invoices, following their
// state: loading while they load (with the rows of the previous list), an
// error without rows while their read has failed (never an empty journal),
// else the rows of the list.
extern const Provider<AsyncValue<std::vector<SalesJournalRow>>> salesJournalProvider;

}  // namespace vt
