#pragma once

#include <optional>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// The receipt of `coupon`, marked as a copy, in a dialog with a print button.
// Reads the company's tills once; shows nothing when the coupon's till is not
// among them or when `context` has gone meanwhile. Completes when the dialog
// has closed; fails when the tills cannot be read or the receipt cannot be
// laid out.
Future<void> showCouponPreview(QWidget* context, ProviderContainer& container, FiscalCoupon coupon, Company company);

// Hands a receipt to the system's print dialog as the job "kupon-" and the
// coupon number ".pdf", on a roll page as long as the receipt. Nothing when
// the dialog is closed; fails when the printer cannot be started.
Future<void> printFiscalReceipt(QWidget* context, Company company, bool copy, FiscalCoupon coupon,
                                FiscalDevice device, std::optional<FiscalCoupon> referenced = std::nullopt);

}  // namespace vt
