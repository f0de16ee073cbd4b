#pragma once

#include <QDateTime>
#include <QString>

namespace vt {

// The fixed texts of the printed fiscal receipt. The receipt is always in
// Albanian, whatever the interface language.
struct ReceiptTexts {
  static inline const QString taxpayer = QStringLiteral("TATIMPAGUESI");
  static inline const QString unitName = QStringLiteral("EMRI I NJËSISË");
  static inline const QString unitNo = QStringLiteral("NUMRI I NJËSISË");
  static inline const QString unitAddress = QStringLiteral("ADRESA E NJËSISË");
  static inline const QString city = QStringLiteral("VENDI");
  static inline const QString phone = QStringLiteral("TELEFONI");
  static inline const QString nfNui = QStringLiteral("NF-NUI");
  static inline const QString vatNo = QStringLiteral("NUMRI I TVSH-SË");
  static inline const QString employee = QStringLiteral("EMRI I PUNËTORIT");
  static inline const QString fiscal = QStringLiteral("KUPON FISKAL");
  static inline const QString cancelled = QStringLiteral("KUPON FISKAL I ANULUAR");
  static inline const QString returned = QStringLiteral("KUPON FISKAL I KTHIMIT");
  static inline const QString copy = QStringLiteral("KOPJE E KUPONIT");
  static inline const QString offline = QStringLiteral("OFFLINE");
  static inline const QString refNo = QStringLiteral("KUPON FISKAL NR.");
  static inline const QString refDate = QStringLiteral("DATË");
  static inline const QString cancelReason = QStringLiteral("ARSYEJA E ANULIMIT");
  static inline const QString returns = QStringLiteral("KTHEN KUPONIN FISKAL NR.");
  static inline const QString thanks = QStringLiteral("Ju faleminderit!");
  static inline const QString item = QStringLiteral("ARTIKULLI");
  static inline const QString qtyPrice = QStringLiteral("SASIA X ÇMIMI");
  static inline const QString amount = QStringLiteral("SHUMA");
  static inline const QString totalToPay = QStringLiteral("TOTALI PËR PAGESË");
  static inline const QString paymentMethod = QStringLiteral("MËNYRA E PAGESËS");
  static inline const QString payCash = QStringLiteral("KESH");
  static inline const QString payCard = QStringLiteral("KARTELË");
  static inline const QString payVoucher = QStringLiteral("VAUÇER");
  static inline const QString payCheque = QStringLiteral("ÇEK");
  static inline const QString payOther = QStringLiteral("TJETËR");
  static inline const QString vat = QStringLiteral("TVSH");
  static inline const QString noVat = QStringLiteral("pa TVSH");
  static inline const QString totalNoVat = QStringLiteral("TOTALI PA TVSH");
  static inline const QString discount = QStringLiteral("ZBRITJA");
  static inline const QString items = QStringLiteral("ARTIKUJ");
  static inline const QString dateTime = QStringLiteral("DATA DHE ORA");
  static inline const QString sefId = QStringLiteral("NR. IDENTIFIKUES I SEF");
  static inline const QString atkTx = QStringLiteral("TRANSAKSIONI ATK");
  static inline const QString dailyNo = QStringLiteral("KUPON FISKAL DITOR NR.");

  // "TVSH E 18%", "TVSH D 8%", "TVSH C 0%", and "TVSH A pa TVSH" for any
  // other letter.
  static QString taxGroup(const QString& letter);
  // The name of a payment-type code: 1 cash, 2 card, 3 voucher, 4 cheque,
  // anything else other.
  static QString payment(int type);
};

namespace receipt {

// Cents as euros with two decimals and a decimal point: 93670 is "936.70".
QString money(qint64 cents);
// A unit price in ten-thousandths of a euro, rounded to two decimals:
// 151200 is "15.12".
QString price(qint64 tenThousandths);
// Two decimals when the quantity has a fractional part, none otherwise.
QString quantity(double value);
// "22/09/2026 11:42:00" in local time.
QString stamp(const QDateTime& at);
// The number padded with zeros to `digits`.
QString padded(qint64 number, int digits);

}  // namespace receipt

}  // namespace vt
