/*
 * Converts invoice values into the letters and whole cents that coupons carry.
 */
#include "features/fiscal/domain/fiscal_coupon.h"

#include <cmath>

namespace vt {

QString fiscalTaxLetter(VatRate rate) {
  switch (rate) {
    case VatRate::standard:
      return QStringLiteral("E");
    case VatRate::reduced:
      return QStringLiteral("D");
    case VatRate::zero:
      return QStringLiteral("C");
    default:
      return QStringLiteral("A");
  }
}

// 0.125 euros gives 13 cents and -0.125 gives -13.
qint64 centsOf(double euros) { return static_cast<qint64>(std::llround(euros * 100.0)); }

}  // namespace vt
