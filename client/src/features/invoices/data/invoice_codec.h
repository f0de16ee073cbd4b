#pragma once

#include "features/invoices/domain/invoice.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Invoices as rows of "invoices": one row per document, its lines and
// payments inside as JSON lists, its totals and derived status written
// alongside for the server (never read back).
class InvoiceCodec : public EntityCodec<Invoice> {
 public:
  QString table() const override;
  QString id(const Invoice& invoice) const override;
  QString companyId(const Invoice& invoice) const override;
  // "created_at" is never written: the server stamps the row.
  Json toRow(const Invoice& invoice) const override;
  // Throws std::invalid_argument naming the row when a required value
  // ("id", "company_id", "kind", "number", "date", a line's or a payment's
  // "id", a payment's "date") is missing, a kind, status or VAT rate is
  // unknown, or a value that is read has the wrong JSON type.
  Invoice fromRow(const Json& row) const override;
};

// One payment as the invoices row keeps it in "payments".
Json paymentRow(const Payment& payment);

}  // namespace vt
