#pragma once

#include <QString>

namespace vt {

// The amount rounded to whole cents: amount × 100 in double precision,
// rounded half away from zero, divided by 100. No decimal correction is
// applied, so cents(1.005) is 1.0 (the product is 100.4999…).
double cents(double amount);

// German money text with exactly two decimals: "1.250,50\u00A0€"
// ("." between groups of three, "," before the decimals, a no-break space
// before the sign). Without the symbol the bare number "1.250,50" is given.
// Negatives start with a hyphen-minus; a value that rounds to zero never
// shows a minus.
QString formatMoney(double amount, bool symbol = true);

// German number text with exactly `decimals` fraction digits ("1.250,50").
QString formatNumber(double value, int decimals = 2);

}  // namespace vt
