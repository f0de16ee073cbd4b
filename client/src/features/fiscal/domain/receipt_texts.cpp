/*
 * Turns amounts, quantities, times and codes into the strings printed on a fiscal receipt. Amounts
 * stay integers until the last step, and price() rounds to cents and hands over to money(), so
 * both share one layout of sign, point and two decimals.
 */
#include "features/fiscal/domain/receipt_texts.h"

#include <cmath>
#include <cstdlib>

namespace vt {

QString ReceiptTexts::taxGroup(const QString& letter) {
  if (letter == u"E") return vat + QStringLiteral(" E 18%");
  if (letter == u"D") return vat + QStringLiteral(" D 8%");
  if (letter == u"C") return vat + QStringLiteral(" C 0%");
  return vat + QStringLiteral(" A ") + noVat;
}

// Codes outside 1 to 4, zero and negative ones included, give payOther, so an unknown code still
// prints a name.
QString ReceiptTexts::payment(int type) {
  switch (type) {
    case 1:
      return payCash;
    case 2:
      return payCard;
    case 3:
      return payVoucher;
    case 4:
      return payCheque;
    default:
      return payOther;
  }
}

namespace receipt {

QString money(qint64 cents) {
  // The sign is split off first, because -5 / 100 is 0 and would lose it: -5 gives "-0.05".
  const qint64 whole = std::llabs(cents);
  const QString sign = cents < 0 ? QStringLiteral("-") : QString();
  return sign + QString::number(whole / 100) + u'.' + QStringLiteral("%1").arg(whole % 100, 2, 10, QChar(u'0'));
}

QString price(qint64 tenThousandths) {
  const qint64 whole = std::llabs(tenThousandths);
  // Half a cent and more rounds up, away from zero.
  const qint64 cents = (whole + 50) / 100;
  // Working on the absolute value makes both signs round alike: 151250 becomes 1513 cents,
  // "15.13", and -151250 becomes "-15.13". A value such as -40 rounds to 0 and prints "0.00"
  // without a minus.
  return money(tenThousandths < 0 ? -cents : cents);
}

QString quantity(double value) {
  // The unrounded value decides, so 2.0 prints "2", 2.5 prints "2.50" and 1.999 prints "2.00".
  if (value == std::floor(value)) return QString::number(value, 'f', 0);
  return QString::number(value, 'f', 2);
}

QString stamp(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

QString padded(qint64 number, int digits) { return QStringLiteral("%1").arg(number, digits, 10, QChar(u'0')); }

}  // namespace receipt

}  // namespace vt
