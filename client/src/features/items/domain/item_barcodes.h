#pragma once

#include <QList>
#include <QString>

#include "features/items/domain/item.h"

namespace vt {

// The barcodes typed in the item editor: pieces split at commas, semicolons
// and line breaks; "6*code" (or "6 x code", "2.5×code") is a pack of that
// many, anything else one code of quantity 1. Blank pieces are dropped.
QList<ItemBarcode> parseBarcodes(const QString& text);

// The barcodes as the editor shows them, joined by ", ": a code alone for a
// quantity of 1, else quantity "*" code. Reads back through parseBarcodes to
// the same codes and quantities.
QString formatBarcodes(const QList<ItemBarcode>& barcodes);

}  // namespace vt
