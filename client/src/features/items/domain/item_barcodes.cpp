/*
 * Turns the barcode text of the item editor into a list and back. Parsing tries each trimmed piece
 * as a pack first and keeps it as a plain code otherwise, so no piece with text is lost.
 * Formatting writes the star form that the pack pattern reads.
 */
#include "features/items/domain/item_barcodes.h"

#include <QRegularExpression>
#include <cmath>

namespace vt {

QList<ItemBarcode> parseBarcodes(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[,;\\n\\r]"));
  static const QRegularExpression pack(QStringLiteral("^(\\d+(?:[.,]\\d+)?)\\s*[*xX×]\\s*(\\S+)$"));
  QList<ItemBarcode> barcodes;
  for (const QString& raw : text.split(separators)) {
    const QString piece = raw.trimmed();
    if (piece.isEmpty()) continue;
    const QRegularExpressionMatch match = pack.match(piece);
    if (match.hasMatch()) {
      bool ok = false;
      // The text was already split at commas, so "2,5*123" arrives as "2" and "5*123"; a
      // fractional pack needs the point, as in "2.5*123".
      const double qty = match.captured(1).replace(u',', u'.').toDouble(&ok);
      if (ok) {
        barcodes.append({match.captured(2), qty});
        continue;
      }
    }
    barcodes.append({piece, 1});
  }
  return barcodes;
}

QString formatBarcodes(const QList<ItemBarcode>& barcodes) {
  QStringList parts;
  for (const ItemBarcode& barcode : barcodes) {
    if (barcode.qty == 1) {
      parts << barcode.code;
      continue;
    }
    // Digits with a decimal point only: a comma would split the piece.
    const QString qty = barcode.qty == std::floor(barcode.qty) && std::abs(barcode.qty) < 1e15
                            ? QString::number(static_cast<long long>(barcode.qty))
                            : QString::number(barcode.qty, 'f', 6).remove(QRegularExpression(QStringLiteral("0+$")));
    parts << qty + u'*' + barcode.code;
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace vt
