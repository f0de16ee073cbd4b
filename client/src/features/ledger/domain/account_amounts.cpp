/*
 * Finds amounts by code through a hash of positions, leaving the items in their given order.
 */
#include "features/ledger/domain/account_amounts.h"

namespace vt {

AccountAmounts::AccountAmounts(std::vector<Item> items) : items_(std::move(items)) {
  index_.reserve(size());
  for (qsizetype i = 0; i < size(); ++i) {
    // A plain insert would replace the earlier position.
    if (!index_.contains(items_[i].code)) index_.insert(items_[i].code, i);
  }
}

double AccountAmounts::value(const QString& code) const {
  const auto found = index_.constFind(code);
  return found == index_.constEnd() ? 0.0 : items_[*found].amount;
}

}  // namespace vt
