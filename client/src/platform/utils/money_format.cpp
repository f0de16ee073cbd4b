#include "platform/utils/money_format.h"

#include <algorithm>
#include <cmath>

#include "cents_rounding.h"

namespace vt {

double cents(double amount) { return cents_rounding::roundedToCents(amount); }

QString formatNumber(double value, int decimals) {
  decimals = std::max(decimals, 0);
  // No amount anyone meant reaches 10^15 (cents hold 2^53): such a value,
  // stored before it was refused, is shown in a few characters rather than
  // in its hundreds of digits, whose width would stall every page it is on.
  if (std::isfinite(value) && std::abs(value) >= 1e15)
    return QString::number(value, 'e', std::min(decimals, 2)).replace(u'.', u',');
  // Digits come from the C conversion ("1250.50"), which never depends on the
  // machine's locale; the German separators are put in afterwards.
  const QString digits = QString::number(std::abs(value), 'f', decimals);
  const qsizetype point = digits.indexOf(u'.');
  const QString whole = point < 0 ? digits : digits.left(point);
  const QString fraction = point < 0 ? QString() : digits.mid(point + 1);

  QString text;
  for (qsizetype i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) text += u'.';
    text += whole[i];
  }
  if (!fraction.isEmpty()) text += u',' + fraction;

  // Only a value that still shows a non-zero digit is negative: -0.001 with
  // two decimals is "0,00", not "-0,00".
  const bool showsNonZero = std::any_of(digits.cbegin(), digits.cend(),
                                        [](QChar c) { return c >= u'1' && c <= u'9'; });
  if (value < 0 && (showsNonZero || std::isinf(value))) text.prepend(u'-');
  return text;
}

QString formatMoney(double amount, bool symbol) {
  const QString number = formatNumber(amount, 2);
  return symbol ? number + QChar(0x00A0) + QChar(0x20AC) : number;
}

}  // namespace vt
