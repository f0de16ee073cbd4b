/*
 * Rounds an amount to cents for a posting, after refusing infinity and NaN, which rounding could
 * not repair.
 */
#include "features/ledger/domain/posted_amount.h"

#include <cmath>
#include <stdexcept>

#include "platform/utils/money_format.h"

namespace vt::posting {

double postedAmount(double amount) {
  if (!std::isfinite(amount)) throw std::invalid_argument("a posting amount is not a finite number");
  return cents(amount);
}

}  // namespace vt::posting
