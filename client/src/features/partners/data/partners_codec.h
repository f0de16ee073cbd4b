#pragma once

#include "features/partners/domain/partner.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "partners", every column written on every save. A row without "id",
// "company_id" or "name" as text, or with a "kind" that names no kind, can't
// be read; a missing "kind" reads as both.
class PartnerCodec : public EntityCodec<Partner> {
 public:
  QString table() const override { return QStringLiteral("partners"); }
  QString id(const Partner& partner) const override { return partner.id; }
  QString companyId(const Partner& partner) const override { return partner.companyId; }
  Json toRow(const Partner& partner) const override;
  Partner fromRow(const Json& row) const override;
};

}  // namespace vt
