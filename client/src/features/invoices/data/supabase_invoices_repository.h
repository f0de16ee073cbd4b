#pragma once

#include "features/invoices/data/invoices_repository.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

// The invoices of the hosted backend; a payment is added by the server under
// a lock of the invoice's row ("invoice_add_payment").
class SupabaseInvoicesRepository : public SupabaseEntityRepository<Invoice, InvoicesRepository> {
 public:
  using SupabaseEntityRepository::SupabaseEntityRepository;

  Future<void> addPayment(const QString& invoiceId, const Payment& payment) override;
};

}  // namespace vt
