#pragma once

#include <QByteArray>
#include <QSizeF>
#include <optional>

#include "features/invoices/domain/invoice_sheet.h"
#include "platform/async/future.h"
#include "ui/document/page_flow.h"

namespace vt {

// The printed invoice as a PDF file: pages as many as it needs, the
// company's design, its fonts embedded and its heading as the title.
class InvoicePdf {
 public:
  // Completes with the file's bytes, or with the error when the document
  // typeface is not installed. Writes no file.
  static Future<QByteArray> build(Company company, Invoice invoice, const AppL10n& l10n,
                                  std::optional<Partner> partner, std::optional<SheetCoupon> coupon = std::nullopt,
                                  QSizeF format = doc::kA4);
  // The same, at once.
  static QByteArray render(const InvoiceSheet& sheet, QSizeF format = doc::kA4);
};

}  // namespace vt
