#pragma once

#include "features/ledger/domain/account_mapping.h"
#include "platform/data/entity_codec.h"

namespace vt {

// One row of "account_mappings" per company, keyed by the company.
class AccountMappingCodec : public EntityCodec<CompanyAccountMapping> {
 public:
  QString table() const override;
  QString id(const CompanyAccountMapping& mapping) const override;
  QString companyId(const CompanyAccountMapping& mapping) const override;
  // "updated_at" is the moment of writing.
  Json toRow(const CompanyAccountMapping& mapping) const override;
  // Throws std::invalid_argument when "company_id" is not a text or
  // "mapping" is neither null nor an object.
  CompanyAccountMapping fromRow(const Json& row) const override;
};

}  // namespace vt
