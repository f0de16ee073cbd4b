/*
 * Computes wage tax and the minimum wage for a given day from tables built into the code. Both
 * tables run from newest to oldest, and a lookup takes the first entry that had already begun, so
 * a new entry belongs at the front. The tax is added up band by band.
 */
#include "features/tax/domain/kosovo_tax.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/utils/money_format.h"

namespace vt {

namespace {

struct TaxBands {
  QDate inForceFrom;
  const char* law;
  std::vector<WageTaxBand> bands;
};

constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();

// Monthly wage bands, newest first. Law 08/L-142 replaced the bands of Law
// 05/L-028 from 23 August 2024.
const std::vector<TaxBands>& wageTaxBands() {
  static const std::vector<TaxBands> table{
      {QDate(2024, 8, 23), "08/L-142", {{0.0, 250.0}, {0.08, 450.0}, {0.10, kNoUpperBound}}},
      {QDate(), "05/L-028", {{0.0, 80.0}, {0.04, 250.0}, {0.08, 450.0}, {0.10, kNoUpperBound}}},
  };
  return table;
}

// 22 August 2024 is too early for the first entry and gets the older bands.
const TaxBands& bandsOn(const QDate& on) {
  const auto& table = wageTaxBands();
  for (const TaxBands& entry : table) {
    // The oldest bands carry no start date: they apply to every earlier day.
    if (!entry.inForceFrom.isValid() || on >= entry.inForceFrom) return entry;
  }
  return table.back();
}

struct MinimumWageStep {
  int year;
  int month;
  double wage;
};

// Newest first.
constexpr MinimumWageStep kMinimumWageSteps[] = {
    {2026, 7, 500.0},
    {2026, 1, 425.0},
    {2024, 10, 350.0},
};

constexpr double kEarliestMinimumWage = 250.0;

}  // namespace

const std::vector<WageTaxBand>& KosovoTax::wageBandsOn(QDate on) { return bandsOn(on).bands; }

const char* KosovoTax::wageTaxLawOn(QDate on) { return bandsOn(on).law; }

// Under the newer bands 500 gives 250 * 0 + 200 * 0.08 + 50 * 0.10 = 21.
double KosovoTax::incomeTax(double amount, QDate on) {
  if (!std::isfinite(amount) || amount < 0)
    throw std::invalid_argument("wage tax: the taxable wage must be a finite amount of at least 0, got " +
                                std::to_string(amount));
  double lower = 0.0;
  double sum = 0.0;
  for (const WageTaxBand& band : bandsOn(on).bands) {
    if (amount <= lower) break;
    const double top = amount <= band.upperBound ? amount : band.upperBound;
    sum += (top - lower) * band.rate;
    lower = band.upperBound;
  }
  // Applied once to the whole sum, not to each band.
  return cents(sum);
}

// Compares year and month: March 2026 gives 425, September 2024 falls through to 250.
double KosovoTax::minimumWageOn(QDate today) {
  for (const MinimumWageStep& step : kMinimumWageSteps) {
    if (today.year() > step.year || (today.year() == step.year && today.month() >= step.month)) return step.wage;
  }
  return kEarliestMinimumWage;
}

}  // namespace vt
