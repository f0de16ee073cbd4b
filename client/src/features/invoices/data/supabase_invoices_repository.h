#pragma once

#include "features/invoices/data/invoices_repository.h"
#include "platform/data/supabase_entity_repository.h"

namespace vt {

// The invoices of the hosted backend; a payment is added by the server under
// a lock of the invoice's row ("invoice_add_payment"), and an invoice is
// saved by the server, keeping the payments stored meanwhile ("invoice_save").
class SupabaseInvoicesRepository : public SupabaseEntityRepository<Invoice, InvoicesRepository> {
 public:
  using SupabaseEntityRepository::SupabaseEntityRepository;

  Future<void> addPayment(const QString& invoiceId, const Payment& payment) override;
  Future<Invoice> save(const Invoice& invoice) override;
};

}  // namespace vt
