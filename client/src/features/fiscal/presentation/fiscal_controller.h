#pragma once

#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/fiscal/domain/fiscal_service.h"
#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// Runs the fiscal service's commands for screens. Its state has no data:
// done, loading while a command runs, or the last command's failure, whose
// text for a FiscalException is the server's own message. Each command
// answers true when it succeeded and never throws.
class FiscalController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  Future<bool> onboard(FiscalOnboarding onboarding);
  // `paymentType`: "cash", "card" or "other"; sent without payments.
  Future<bool> fiscalize(Invoice invoice, QString paymentType);
  Future<bool> cancel(Invoice invoice, QString reason);
  Future<bool> retry(FiscalCoupon coupon);
};

// Disposed when nobody watches it; a running command still ends.
extern const AsyncNotifierProvider<FiscalController> fiscalControllerProvider;

}  // namespace vt
