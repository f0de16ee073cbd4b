#pragma once

#include <QString>

// Beside the money format (money_format.h): figures kept with more or fewer
// decimals than a total's two.
namespace vt {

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
