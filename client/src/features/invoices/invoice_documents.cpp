/*
 * Passes the call on to the PDF builder, so that other features need not include a presentation
 * header.
 */
#include "features/invoices/invoice_documents.h"

#include "features/invoices/presentation/invoice_pdf.h"

namespace vt {

Future<QByteArray> invoicePdfBytes(Company company, Invoice invoice, const AppL10n& l10n,
                                   std::optional<Partner> partner) {
  return InvoicePdf::build(std::move(company), std::move(invoice), l10n, std::move(partner));
}

}  // namespace vt
