#pragma once

#include <QString>
#include <memory>

#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace vt {

// Takes back a payment that a statement line recorded on an invoice when the
// line is unmatched: the hosted backend removes it under the invoice row's
// lock (a payment added at the same time stays), the local one in memory.
// The invoice's status then follows its remaining payments.
class MatchedPayments {
 public:
  virtual ~MatchedPayments() = default;
  // An invoice that no longer holds the payment is no failure, so that an
  // unmatch that failed half-way can be run again.
  virtual Future<void> remove(const QString& companyId, const QString& invoiceId, const QString& paymentId) = 0;
};

extern const Provider<std::shared_ptr<MatchedPayments>> matchedPaymentsProvider;

}  // namespace vt
