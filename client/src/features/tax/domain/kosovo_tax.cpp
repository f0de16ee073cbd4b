#include "features/tax/domain/kosovo_tax.h"

#include <limits>
#include <vector>

#include "platform/utils/money_format.h"

namespace vt {

namespace {

struct TaxBand {
  double rate;
  double upperBound;
};

struct TaxBands {
  QDate inForceFrom;
  std::vector<TaxBand> bands;
};

constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();

// Monthly wage bands, newest first. Law 08/L-142 replaced the bands of Law
// 05/L-028 from 23 August 2024.
const std::vector<TaxBands>& wageTaxBands() {
  static const std::vector<TaxBands> table{
      {QDate(2024, 8, 23), {{0.0, 250.0}, {0.08, 450.0}, {0.10, kNoUpperBound}}},
      {QDate(), {{0.0, 80.0}, {0.04, 250.0}, {0.08, 450.0}, {0.10, kNoUpperBound}}},
  };
  return table;
}

const std::vector<TaxBand>& bandsOn(const QDate& on) {
  const auto& table = wageTaxBands();
  for (const TaxBands& entry : table) {
    // The oldest bands carry no start date: they apply to every earlier day.
    if (!entry.inForceFrom.isValid() || on >= entry.inForceFrom) return entry.bands;
  }
  return table.back().bands;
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

double KosovoTax::incomeTax(double amount, QDate on) {
  double lower = 0.0;
  double sum = 0.0;
  for (const TaxBand& band : bandsOn(on)) {
    if (amount <= lower) break;
    const double top = amount <= band.upperBound ? amount : band.upperBound;
    sum += (top - lower) * band.rate;
    lower = band.upperBound;
  }
  return cents(sum);
}

double KosovoTax::minimumWageOn(QDate today) {
  for (const MinimumWageStep& step : kMinimumWageSteps) {
    if (today.year() > step.year || (today.year() == step.year && today.month() >= step.month)) return step.wage;
  }
  return kEarliestMinimumWage;
}

}  // namespace vt
