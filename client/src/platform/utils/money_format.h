#pragma once

#include <QString>

namespace vt {

// The amount rounded to whole cents as a calculator rounds its decimal value,
// halves away from zero: cents(1.005) is 1.01 and cents(1.25 * 0.18) is 0.23,
// though both products lie a hair below the half in double precision.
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
