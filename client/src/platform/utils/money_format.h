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

// German number text with the fraction digits the value has, no fewer than
// `least` and no more than `most` (rounded there): 2.125 with 0 to 6 is
// "2,125", 4.5 with 2 to 4 is "4,50".
QString formatDecimals(double value, int least, int most);

// A unit price as it is kept: the money text with the decimals the price
// has, at least two and at most four ("1,1017\u00A0€", "4,50\u00A0€"). A
// price is typed to four decimals; a total is in cents (formatMoney).
QString formatPrice(double price, bool symbol = true);

// A quantity or a stock as it is kept: its decimals, none for a whole
// number ("2,125", "100"), at most six.
QString formatQuantity(double quantity);

}  // namespace vt
