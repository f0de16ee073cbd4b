#pragma once

#include "features/items/domain/item.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "items", 19 columns; "barcodes" is a JSON array of {"code", "qty"}.
// A row without "id", "company_id" or "name" as text, with a "vat_rate" that
// names no rate, or with a price, stock or barcode that is not what it should
// be, can't be read.
class ItemCodec : public EntityCodec<Item> {
 public:
  QString table() const override { return QStringLiteral("items"); }
  QString id(const Item& item) const override { return item.id; }
  QString companyId(const Item& item) const override { return item.companyId; }
  Json toRow(const Item& item) const override;
  Item fromRow(const Json& row) const override;
};

}  // namespace vt
