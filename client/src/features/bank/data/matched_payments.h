#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace vt {

// What an invoice match needs of the invoices besides the invoices
// controller: the stored invoice read afresh (to learn which payment the
// match recorded), and taking that payment back when the line is unmatched: the hosted backend removes it under the invoice row's
// lock (a payment added at the same time stays), the local one in memory.
// The invoice's status then follows its remaining payments.
class MatchedPayments {
 public:
  virtual ~MatchedPayments() = default;
  // The invoice as stored now, read afresh (not a live list's last copy);
  // none when there is no such invoice the caller may see.
  virtual Future<std::optional<Invoice>> stored(const QString& companyId, const QString& invoiceId) = 0;
  // An invoice that no longer holds the payment is no failure, so that an
  // unmatch that failed half-way can be run again.
  virtual Future<void> remove(const QString& companyId, const QString& invoiceId, const QString& paymentId) = 0;
};

extern const Provider<std::shared_ptr<MatchedPayments>> matchedPaymentsProvider;

}  // namespace vt
