#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "features/invoices/domain/invoice.h"
#include "platform/data/entity_repository.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The invoices of every company, and the writes that must not lose a
// concurrent payment: saving an invoice and adding a payment.
class InvoicesRepository : public EntityRepository<Invoice> {
 public:
  // Stores the invoice and gives it back as stored. A new invoice keeps the
  // payments it carries (a cash sale's); a stored one keeps its stored
  // payments whatever `invoice` carries, in one step with the write, so
  // that neither a payment added meanwhile is dropped nor an older copy's
  // removed one comes back. The stored status then follows the payments as
  // in addPayment.
  // Fails when the invoice belongs to a company the caller may not change.
  virtual Future<Invoice> save(const Invoice& invoice) = 0;
  // Appends `payment` to the stored invoice's payments; the stored status
  // then follows the payments (drafts and cancelled documents keep theirs).
  // Two payments added at the same time both stay. A payment whose id the
  // invoice already holds is not added again. Fails when there is no such
  // invoice the caller may change, or when the server refuses the payment:
  // a stored document that does not post (Invoice::posts) takes none, a
  // RestError with the code "23514" on either backend.
  virtual Future<void> addPayment(const QString& invoiceId, const Payment& payment) = 0;
};

// Hosted over "invoices", or in memory on the local backend, which starts
// from the demonstration invoices and keeps the invoice values themselves.
// Lives as long as the container and is disposed with it.
extern const Provider<std::shared_ptr<InvoicesRepository>> invoicesRepositoryProvider;

// The selected company's invoices in the backend's order (every consumer
// sorts for itself); one empty list, without a read, when no company is
// selected. A row the codec cannot read fails the whole read: an error of
// the stream, never an empty list.
extern const StreamProvider<QList<Invoice>> invoicesStreamProvider;

}  // namespace vt
