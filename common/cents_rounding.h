#pragma once

// Rounding of euro amounts to whole cents, shared by the client and the
// server. An amount is rounded as a calculator rounds its decimal value:
// halves away from zero. A double product often lands a hair beside the half
// it stands for (1.25 × 0.18 × 100 is 22.4999…, 1.005 × 100 is 100.4999…), so
// the hundredths are first settled at a ten-thousandth of a cent, far below
// any real amount's digits and far above the product's error. Beyond 10^9 €
// that step would lose precision and is skipped. Standard library only.

#include <cmath>

namespace cents_rounding {

// The amount in hundredths, rounded half away from zero (NaN and infinity
// stay as they are).
inline double hundredthsOf(double euros) {
  const double hundredths = euros * 100;
  if (std::abs(hundredths) < 1e11) return std::round(std::round(hundredths * 1e4) / 1e4);
  return std::round(hundredths);
}

inline double roundedToCents(double euros) { return hundredthsOf(euros) / 100; }

}  // namespace cents_rounding
