/*
 * Formats figures whose number of decimals varies: formatNumber rounds to the most allowed, then
 * trailing zeros are trimmed down to the least.
 */
#include "platform/utils/price_format.h"

#include <algorithm>

#include "platform/utils/money_format.h"

namespace vt {

QString formatDecimals(double value, int least, int most) {
  // Bounds out of order are mended, the least winning: 3 and 1 become 3 and 3.
  least = std::max(least, 0);
  most = std::max(most, least);
  QString text = formatNumber(value, most);
  const qsizetype comma = text.indexOf(u',');
  // A value shown in scientific notation has no fraction to trim.
  if (comma < 0 || text.contains(u'e')) return text;
  // Walks back over zeros: 4.5 with 2 to 4 starts as "4,5000" and stops at "4,50".
  qsizetype end = text.size();
  while (end - comma - 1 > least && text[end - 1] == u'0') --end;
  // With no decimals left the comma goes as well: "100,000000" becomes "100".
  if (end - comma - 1 == 0) end = comma;
  text.truncate(end);
  return text;
}

QString formatPrice(double price, bool symbol) {
  const QString number = formatDecimals(price, 2, 4);
  return symbol ? number + QChar(0x00A0) + QChar(0x20AC) : number;
}

QString formatQuantity(double quantity) { return formatDecimals(quantity, 0, 6); }

}  // namespace vt
