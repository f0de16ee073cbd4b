#pragma once

#include "features/invoices/domain/invoice_sheet.h"
#include "platform/async/future.h"

class QWidget;

namespace vt {

// Hands the invoice to the system's print dialog as the job "Document"; on
// confirmation lays it out on the page size chosen there and paints it for
// the printer with the PDF's renderer. Nothing when the dialog is closed;
// fails when the printer cannot be started.
Future<void> printInvoice(QWidget* context, InvoiceSheet sheet);

}  // namespace vt
