#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/cancel_decision.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

// What other features' screens open of fiscalisation: the cancellation
// dialog, the payment question before a sale coupon, and the coupon card.
namespace vt {

// Carries out a confirmed cancellation; answers why it failed, or nothing.
using CancelSubmit = std::function<Future<std::optional<QString>>(CancelDecision decision)>;

// The cancellation dialog of `invoice` with its sale coupon (none when it has
// none or is already cancelled at the tax office), recording `userName` as
// who cancels. On confirm it runs `submit` while open: a failure is shown in
// the dialog, which keeps the chosen reason and the note. Answers the
// decision once `submit` succeeded, or nothing when closed without it.
Future<std::optional<CancelDecision>> showCancelCouponDialog(QWidget* context, ProviderContainer& container,
                                                              QString userName, std::optional<FiscalCoupon> coupon,
                                                              Invoice invoice, CancelSubmit submit);

// Sends the cancellation coupon of `invoice` with `reason` through the
// fiscal controller; the failure's text, or nothing.
Future<std::optional<QString>> sendCancellationCoupon(ProviderContainer& container, Invoice invoice, QString reason);

// Asks how the customer paid ("cash", "card" or "other") and issues the sale
// coupon of `invoice`; a failure is shown in a snack bar over `context`.
Future<void> issueFiscalCoupon(QWidget* context, ProviderContainer& container, Invoice invoice);

// The card of one coupon of an invoice: where it stands at the tax office,
// its facts and QR code, and print, verify and resend. `referenced` is the
// invoice's sale coupon, which a cancellation refers to.
QWidget* makeFiscalCouponCard(ProviderContainer& container, FiscalCoupon coupon, Company company,
                              std::optional<FiscalCoupon> referenced);

}  // namespace vt
