#pragma once

#include "features/rent/domain/rent.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "rent_contracts". A row without "id" or "company_id" as text can't be
// read; one without "starts_on" reads as starting today.
class RentContractCodec : public EntityCodec<RentContract> {
 public:
  QString table() const override { return QStringLiteral("rent_contracts"); }
  QString id(const RentContract& contract) const override { return contract.id; }
  QString companyId(const RentContract& contract) const override { return contract.companyId; }
  Json toRow(const RentContract& contract) const override;
  RentContract fromRow(const Json& row) const override;
};

}  // namespace vt
