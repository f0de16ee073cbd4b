/*
 * Does the arithmetic behind choosing return quantities: the steps move a quantity within its
 * limits, and the amounts turn it into a refund.
 */
#include "features/pos/domain/return_choice.h"

#include <algorithm>
#include <cmath>

#include "platform/utils/money_format.h"

namespace vt::return_choice {

bool isFractional(double returnable) { return returnable != std::floor(returnable); }

double stepUp(double chosen, double returnable) {
  const double next = isFractional(returnable) ? returnable : chosen + 1;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  return std::clamp(next, 0.0, std::max(returnable, 0.0));
}

double stepDown(double chosen, double returnable) {
  return std::clamp(chosen - 1, 0.0, std::max(returnable, 0.0));
}

double rowAmount(const InvoiceLine& line, double chosen) {
  if (!(chosen > 0) || line.quantity == 0) return 0;
  return cents(line.net() + line.vat()) * chosen / line.quantity;
}

double total(const Invoice& sale, const pos_checkout::Quantities& chosen) {
  double sum = 0;
  for (const InvoiceLine& line : sale.lines) sum += rowAmount(line, chosen.value(line.id, 0));
  // Rounding waits for the sum: three rows of 3.333… refund 10.00, whereas rows rounded first
  // would give 9.99.
  return cents(sum);
}

QString quantityText(double value, double returnable) {
  return formatNumber(value, isFractional(returnable) ? 3 : 0);
}

}  // namespace vt::return_choice
