#include "features/invoices/data/local_invoices_repository.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/data/rest_error.h"

namespace vt {

Future<void> LocalInvoicesRepository::addPayment(const QString& invoiceId, const Payment& payment) {
  // Read and write in one step on the UI thread: no other change comes between.
  const QList<Invoice> rows = table_.rows();
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const Invoice& row) { return row.id == invoiceId; });
  if (found == rows.end()) {
    return Future<void>::error(
        std::make_exception_ptr(std::invalid_argument("no invoice " + invoiceId.toStdString())));
  }
  const bool held = std::any_of(found->payments.begin(), found->payments.end(),
                                [&](const Payment& kept) { return kept.id == payment.id; });
  if (held) return Future<void>::value();
  if (!found->posts()) {
    return Future<void>::error(std::make_exception_ptr(
        RestError(400, QStringLiteral("23514"), QStringLiteral("invoice ") + invoiceId +
                                                    QStringLiteral(" does not post and takes no payment"))));
  }
  std::vector<Payment> payments = found->payments;
  payments.push_back(payment);
  Invoice paid = found->copyWith({.payments = std::move(payments)});
  paid.status = paid.derivedStatus();
  table_.upsert([&](const Invoice& row) { return row.id == invoiceId; }, paid);
  return Future<void>::value();
}

Future<Invoice> LocalInvoicesRepository::save(const Invoice& invoice) {
  // Read and write in one step on the UI thread: no other change comes between.
  const QList<Invoice> rows = table_.rows();
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const Invoice& row) { return row.id == invoice.id; });
  Invoice stored = invoice;
  if (found != rows.end()) {
    // Payments change only through addPayment, as on the server: an older
    // copy of a stored invoice brings no removed payment back.
    stored.payments = found->payments;
    if (!stored.createdAt) stored.createdAt = found->createdAt;
  }
  stored.status = stored.derivedStatus();
  table_.upsert([&](const Invoice& row) { return row.id == invoice.id; }, stored);
  return Future<Invoice>::value(stored);
}

}  // namespace vt
