#pragma once

#include <QDateTime>
#include <QList>
#include <optional>
#include <stdexcept>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"
#include "features/pos/domain/pos_checkout.h"
#include "features/pos/domain/pos_payment.h"
#include "features/pos/domain/pos_sale.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

namespace vt {

// A return that cannot be made as asked ("more than was sold", "nothing to
// return"); nothing has been written.
class PosReturnRefused : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace pos {

// Takes goods of `sale` back: a paid return invoice with negative lines
// (numbered by the company's "KTH" series) saved through the invoices
// controller, which books it and its refund with the company's account
// mapping and puts the goods back in stock; then, with an active till, the
// return coupon. A fiscal failure leaves the return complete and is handed
// back as fiscalError; a failed save fails with the controller's error.
Future<PosSale> refund(ProviderContainer& read, Company company, QString method, pos_checkout::Quantities quantities,
                       Invoice sale);

// Rings up `lines` as one sale paid in full by `method` ("cash", "card",
// "bank", "cheque", "voucher"; any other text pays by bank): a paid sale
// invoice numbered in the company's "POS" series for `customer` (the walk-in
// customer without one), saved through the invoices controller, and, with
// an active till, its coupon with the payments in cents. `tendered` changes
// nothing of the sale. `invoiceId`, when given, is the sale invoice's
// identifier, and its payment's follows from it: a caller that must never
// bill one thing twice looks for that invoice before paying again.
Future<PosSale> pay(ProviderContainer& read, QDateTime at, Company company, std::optional<Partner> customer,
                    QList<PosLine> lines, QString method, double tendered, QString note,
                    std::optional<QString> invoiceId = std::nullopt);

// Finishes a sale that `pay` stored before a later step failed: saves
// `stored` again through the invoices controller (which posts only what is
// missing) and, with an active till, asks for its receipt only when no
// coupon of the invoice is stored; a failed one stays for its resend.
// Charges, numbers and pays nothing.
Future<PosSale> finish(ProviderContainer& read, Company company, Invoice stored);

// Whether the company has an active fiscal till.
Future<bool> hasDevice(ProviderContainer& read, QString companyId);

// The walk-in customer: the company's partner of that name, or a new one.
Future<Partner> walkIn(ProviderContainer& read, QString companyId);

}  // namespace pos

}  // namespace vt
