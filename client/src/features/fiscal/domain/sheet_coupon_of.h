#pragma once

#include <QList>
#include <optional>

#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/invoices/domain/invoice_sheet.h"

namespace vt {

// What the printed invoice shows of its fiscal receipt.
SheetCoupon sheetCouponOf(const FiscalCoupon& coupon);

// The first sale coupon of an invoice's coupons, or none.
std::optional<FiscalCoupon> saleCouponOf(const QList<FiscalCoupon>& coupons);

}  // namespace vt
