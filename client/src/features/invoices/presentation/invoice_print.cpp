/*
 * Asks for a printer in a modal dialog, then lays the invoice out for the paper chosen there and
 * paints it page by page. Cancelling, or a null context, ends quietly without printing.
 */
#include "features/invoices/presentation/invoice_print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "features/invoices/presentation/invoice_document.h"
#include "ui/document/document_text.h"
#include "ui/document/page_flow.h"
#include "ui/modal_dialog.h"

namespace vt {

Future<void> printInvoice(QWidget* context, InvoiceSheet sheet) {
  if (!context) co_return;
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(QStringLiteral("Document"));
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  printer->setFullPage(true);
  auto* dialog = new QPrintDialog(printer.get(), context);
  dialog->setObjectName(QStringLiteral("invoicePrintDialog"));
  Future<bool> asked = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  const bool confirmed = co_await asked;
  if (!confirmed) co_return;
  doc::requireDocumentFonts();
  // Read after the dialog, since the user may have changed the paper size; the flow expects
  // points.
  const doc::PageFlow flow = invoiceFlow(sheet, printer->pageLayout().fullRect(QPageLayout::Point).size());
  const doc::PagedLayout layout = doc::layOut(flow);
  QPainter painter;
  if (!painter.begin(printer.get())) throw std::runtime_error("The printer could not be started");
  // The flow is laid out in points.
  const qreal scale = printer->resolution() / 72.0;
  // At 1200 dots per inch the factor is 1200 / 72, about 16.7 device pixels to a point.
  painter.scale(scale, scale);
  for (int page = 0; page < layout.pageCount(); ++page) {
    // begin() already opened the first page, so a new one is requested only from the second on.
    if (page > 0) printer->newPage();
    doc::paintPage(painter, flow, layout, page);
  }
  painter.end();
}

}  // namespace vt
