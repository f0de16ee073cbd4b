/*
 * Writes an item's extra barcode out as JSON, code then quantity.
 */
#include "features/items/domain/item.h"

namespace vt {

Json ItemBarcode::toJson() const { return Json{{"code", code.toStdString()}, {"qty", qty}}; }

}  // namespace vt
