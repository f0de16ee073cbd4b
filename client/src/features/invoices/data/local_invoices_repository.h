#pragma once

#include "features/invoices/data/invoices_repository.h"
#include "platform/data/local_entity_repository.h"

namespace vt {

// The invoices of the local backend: values in memory, in insertion order.
class LocalInvoicesRepository : public LocalEntityRepository<Invoice, InvoicesRepository> {
 public:
  using LocalEntityRepository::LocalEntityRepository;

  // Fails with std::invalid_argument when there is no invoice of that id.
  Future<void> addPayment(const QString& invoiceId, const Payment& payment) override;
  Future<Invoice> save(const Invoice& invoice) override;
};

}  // namespace vt
