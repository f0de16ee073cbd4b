/*
 * Renders an invoice to PDF bytes in memory; build() assembles the sheet and defers to render(),
 * so an error thrown there reaches whoever awaits the future.
 */
#include "features/invoices/presentation/invoice_pdf.h"

#include "features/invoices/presentation/invoice_document.h"
#include "ui/document/document_text.h"

namespace vt {

Future<QByteArray> InvoicePdf::build(Company company, Invoice invoice, const AppL10n& l10n,
                                     std::optional<Partner> partner, std::optional<SheetCoupon> coupon,
                                     QSizeF format) {
  const InvoiceSheet sheet(std::move(invoice), std::move(company), std::move(partner), l10n.appLanguage(),
                           std::move(coupon));
  co_return render(sheet, format);
}

QByteArray InvoicePdf::render(const InvoiceSheet& sheet, QSizeF format) {
  // Has to precede invoiceFlow, which already measures text while building the body.
  doc::requireDocumentFonts();
  return doc::writePdf(invoiceFlow(sheet, format));
}

}  // namespace vt
