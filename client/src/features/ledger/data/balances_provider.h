#pragma once

#include "features/ledger/domain/balances.h"
#include "platform/state/async_value.h"
#include "platform/state/provider.h"

namespace vt {

// Balances over the selected company's journal, following its state: loading
// while the journal loads (with the balances of its previous entries, as a
// reload keeps them), an error without balances while its read has failed
// (never the balances of an empty journal), else the balances of its entries.
// Rebuilt whenever the journal changes; disposed when nobody watches it.
extern const Provider<AsyncValue<Balances>> balancesProvider;

}  // namespace vt
