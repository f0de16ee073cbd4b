/*
 * Runs the fiscal service's commands through runCommand, which takes a callable that makes the
 * service call. The service is read first and captured by value beside the moved arguments, so the
 * callable does not depend on the method's own variables.
 */
#include "features/fiscal/presentation/fiscal_controller.h"

#include "features/fiscal/data/fiscal_repository.h"
#include "platform/state/command.h"

namespace vt {

namespace {

// Waits for the result and throws it away, so that calls which return something take the same
// shape as onboard, whose future is passed on unchanged. A failure still leaves through co_await.
template <class T>
Future<void> dropValue(Future<T> running) {
  co_await running;
}

}  // namespace

Future<void> FiscalController::build() { co_return; }

Future<bool> FiscalController::onboard(FiscalOnboarding onboarding) {
  auto service = ref().read(fiscalServiceProvider);
  return runCommand(*this, [service, onboarding = std::move(onboarding)] { return service->onboard(onboarding); });
}

Future<bool> FiscalController::fiscalize(Invoice invoice, QString paymentType) {
  auto service = ref().read(fiscalServiceProvider);
  return runCommand(*this, [service, invoice = std::move(invoice), paymentType = std::move(paymentType)]() {
    return dropValue(service->fiscalize(invoice, paymentType));
  });
}

Future<bool> FiscalController::cancel(Invoice invoice, QString reason) {
  auto service = ref().read(fiscalServiceProvider);
  return runCommand(*this, [service, invoice = std::move(invoice), reason = std::move(reason)]() {
    return dropValue(service->cancel(invoice, reason));
  });
}

Future<bool> FiscalController::retry(FiscalCoupon coupon) {
  auto service = ref().read(fiscalServiceProvider);
  return runCommand(*this, [service, coupon = std::move(coupon)]() {
    return dropValue(service->retry(coupon));
  });
}

const AsyncNotifierProvider<FiscalController> fiscalControllerProvider({.name = "fiscalControllerProvider"});

}  // namespace vt
