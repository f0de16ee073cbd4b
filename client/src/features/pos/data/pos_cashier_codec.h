#pragma once

#include "features/pos/domain/pos_cashier.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "pos_cashiers": "id", "company_id", "name", "pin_hash", "is_active",
// "employee_id", in this order. A missing name or digest reads as "", a
// missing active flag as true.
class PosCashierCodec : public EntityCodec<PosCashier> {
 public:
  QString table() const override { return QStringLiteral("pos_cashiers"); }
  QString id(const PosCashier& cashier) const override { return cashier.id; }
  QString companyId(const PosCashier& cashier) const override { return cashier.companyId; }
  Json toRow(const PosCashier& cashier) const override;
  PosCashier fromRow(const Json& row) const override;
};

}  // namespace vt
