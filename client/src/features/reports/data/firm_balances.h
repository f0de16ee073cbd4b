#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "features/ledger/domain/balances.h"
#include "platform/state/async_value.h"
#include "platform/state/provider.h"

namespace vt {

// The balances of every office company, one per company identifier, made
// from the latest list of the office journal and made again only when that
// list changes. Compared by identity.
struct FirmBalances {
  std::shared_ptr<const QHash<QString, Balances>> byCompany;
  // The list they were made from (its shared data), to tell an unchanged list.
  const void* source = nullptr;

  const QHash<QString, Balances>& all() const;
  bool operator==(const FirmBalances& other) const { return byCompany == other.byCompany; }
};

// Loading until the office journal has delivered its first list; an error
// when its first read failed; afterwards the balances of its latest list,
// also while it loads again or after a later failure.
extern const Provider<AsyncValue<FirmBalances>> firmBalancesProvider;

}  // namespace vt
