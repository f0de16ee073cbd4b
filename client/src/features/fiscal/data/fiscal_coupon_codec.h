#pragma once

#include "features/fiscal/domain/fiscal_coupon.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "fiscal_coupons": the twenty-two columns in the table's order; tax
// groups, items and payments as arrays of objects. A missing "issued_at"
// reads as the moment of reading; a "transaction_no" of any kind reads as its
// text. Element of an array that is not an object fails the read.
class FiscalCouponCodec : public EntityCodec<FiscalCoupon> {
 public:
  QString table() const override { return QStringLiteral("fiscal_coupons"); }
  QString id(const FiscalCoupon& coupon) const override { return coupon.id; }
  QString companyId(const FiscalCoupon& coupon) const override { return coupon.companyId; }
  Json toRow(const FiscalCoupon& coupon) const override;
  FiscalCoupon fromRow(const Json& row) const override;
};

}  // namespace vt
