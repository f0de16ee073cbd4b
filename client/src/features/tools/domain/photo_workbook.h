#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/invoices/domain/invoice_draft.h"
#include "platform/utils/xlsx.h"

namespace vt {

// One invoice file read on the photo page: its name and what was read.
struct ReadInvoiceFile {
  QString name;
  InvoiceDraft draft;
};

// The sheet "Artikujt": a header row and one row per invoice line of every
// file in order (a draft without lines gives one line from its totals, or
// none without totals), with the net, the rate's label, the VAT and the
// gross of each line.
XlsxSheet photoWorkbookSheet(const QList<ReadInvoiceFile>& files);
// The same sheet made into `out` row by row.
void writePhotoWorkbookSheet(XlsxSheetSink& out, const QList<ReadInvoiceFile>& files);

// "artikuj_<year>", without the extension.
QString photoWorkbookFileName(const QDate& today);

// The description of the one line of a draft read without lines.
QString photoFallbackDescription(const InvoiceDraft& draft);

}  // namespace vt
