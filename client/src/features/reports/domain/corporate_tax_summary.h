#pragma once

#include "platform/utils/money_format.h"

namespace vt {

// One calendar year's corporate income tax from the books. Amounts in cents.
struct CorporateTaxSummary {
  int year = 0;
  // Credit-normal total of class 7.
  double revenue = 0.0;
  // Debit-normal total of the deductible expense prefixes.
  double expenses = 0.0;
  // revenue − expenses; negative for a loss.
  double profit = 0.0;
  // 10 % of a positive profit, else 0.
  double tax = 0.0;
  // Advances paid in the year: the debits to 2300.
  double paid = 0.0;
  // Next year's quarterly advance: tax / 4.
  double quarterly = 0.0;

  // Negative when more was paid in advance than the year's tax.
  double balanceDue() const { return cents(tax - paid); }

  bool operator==(const CorporateTaxSummary&) const = default;
};

}  // namespace vt
