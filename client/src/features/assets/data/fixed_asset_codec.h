#pragma once

#include "features/assets/domain/fixed_asset.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "fixed_assets", every column written on every save, absent optional
// values as null. A row without "id", "company_id" or "name" as text, or
// without a readable "purchase_date", can't be read; a category that names
// none reads as other, and a fraction of "odometer" or "seats" is dropped.
class FixedAssetCodec : public EntityCodec<FixedAsset> {
 public:
  QString table() const override { return QStringLiteral("fixed_assets"); }
  QString id(const FixedAsset& asset) const override { return asset.id; }
  QString companyId(const FixedAsset& asset) const override { return asset.companyId; }
  Json toRow(const FixedAsset& asset) const override;
  FixedAsset fromRow(const Json& row) const override;
};

}  // namespace vt
