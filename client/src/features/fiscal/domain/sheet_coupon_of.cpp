/*
 * Reduces a fiscal coupon to the fields the printed invoice needs and picks the sale coupon from a
 * list. The pick is returned as a copy, so it stays valid after the list is gone.
 */
#include "features/fiscal/domain/sheet_coupon_of.h"

namespace vt {

SheetCoupon sheetCouponOf(const FiscalCoupon& coupon) {
  return SheetCoupon{.couponId = coupon.couponId,
                     .verificationNo = coupon.verificationNo,
                     .transactionNo = coupon.transactionNo,
                     .offline = coupon.isOffline(),
                     .qrCode = coupon.qrCode};
}

std::optional<FiscalCoupon> saleCouponOf(const QList<FiscalCoupon>& coupons) {
  for (const FiscalCoupon& coupon : coupons)
    if (coupon.type == u"sale") return coupon;
  return std::nullopt;
}

}  // namespace vt
