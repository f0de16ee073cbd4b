/*
 * Rounds an amount to two decimals, halves going away from zero.
 */
#include "core/utils/money_format.h"

#include <cmath>

namespace vt {

double cents(double amount) { return std::round(amount * 100.0) / 100.0; }

}  // namespace vt
