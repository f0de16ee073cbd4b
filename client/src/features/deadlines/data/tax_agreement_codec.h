#pragma once

#include "features/deadlines/domain/tax_agreement.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "tax_agreements". "id", "company_id", "signed_on", "first_due" and
// every instalment's "due" are required; the plan travels as an array of
// objects, an unpaid instalment without "paid_on".
class TaxAgreementCodec : public EntityCodec<TaxAgreement> {
 public:
  QString table() const override { return QStringLiteral("tax_agreements"); }
  QString id(const TaxAgreement& agreement) const override { return agreement.id; }
  QString companyId(const TaxAgreement& agreement) const override { return agreement.companyId; }
  Json toRow(const TaxAgreement& agreement) const override;
  TaxAgreement fromRow(const Json& row) const override;
};

}  // namespace vt
