#pragma once

#include "features/invoices/domain/invoice.h"

namespace vt::test {

// An issued document of `type` of company "c1", numbered and identified by
// `number`, dated 12.03.2025, with one line of `quantity` × `price` at `rate`.
inline Invoice typedDocument(const char* number, DocType type, double quantity, double price, VatRate rate,
                             Json extra = Json::object()) {
  Invoice invoice;
  invoice.id = QString::fromLatin1(number);
  invoice.companyId = QStringLiteral("c1");
  invoice.kind = facts(type).kind;
  invoice.number = invoice.id;
  invoice.partnerName = QStringLiteral("Partneri");
  invoice.date = QDate(2025, 3, 12);
  invoice.status = InvoiceStatus::issued;
  invoice.docType = type;
  invoice.reverseCharge = facts(type).reverseCharge;
  invoice.lines = {InvoiceLine{.description = "x", .quantity = quantity, .unitPrice = price, .vatRate = rate}};
  invoice.extra = std::move(extra);
  return invoice;
}

}  // namespace vt::test
