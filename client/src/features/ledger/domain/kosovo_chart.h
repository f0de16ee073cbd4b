#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/ledger/domain/account.h"

namespace vt {

// The built-in chart of accounts, the same for every company. Journal lines
// may still carry codes outside it.
struct KosovoChart {
  // All accounts in display order, headers included.
  static const std::vector<Account>& accounts();
  // The accounts that can be posted to (no headers), in chart order.
  static const std::vector<Account>& postingAccounts();
  // The account whose code equals `code` exactly: no trimming, no zero-filling.
  static std::optional<Account> byCode(const QString& code);
};

}  // namespace vt
