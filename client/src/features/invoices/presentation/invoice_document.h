#pragma once

#include <QImage>
#include <QSizeF>
#include <optional>

#include "features/invoices/domain/invoice_sheet.h"
#include "ui/document/page_flow.h"

namespace vt {

// How the printed invoice is drawn: the company's design turned into
// colours and switches.
struct InvoiceLook {
  QString layout;  // "classic", "minimal" or "band"; anything else draws as classic
  QColor accent;
  QColor ink;
  QColor muted;
  QColor heading;
  QColor rule;
  bool showLogo = true;
  qreal logoSize = 44;
  bool showSignatures = true;

  static InvoiceLook of(const InvoiceDesign& design);
  bool band() const { return layout == u"band"; }
  bool minimal() const { return layout == u"minimal"; }
};

// The company's stored images decoded; one that cannot be decoded is left
// out (with a warning in the log) instead of failing the document.
struct InvoiceImages {
  QImage logo;
  QImage signature;
  QImage stamp;

  static InvoiceImages of(const Company& company);
};

enum class InvoiceMedium {
  // Pages as many as the body needs, the signatures on the last one.
  pdf,
  // One sheet on screen: the signatures and "1/1" at its foot, whatever the
  // body's length; otherwise laid out as the PDF, so a body that fits one
  // PDF page fits the sheet.
  paper,
};

// The printed invoice of the sheet as a page flow, in the company's design.
doc::PageFlow invoiceFlow(const InvoiceSheet& sheet, QSizeF pageSize = doc::kA4,
                          InvoiceMedium medium = InvoiceMedium::pdf);

}  // namespace vt
