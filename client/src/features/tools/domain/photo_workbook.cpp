/*
 * Writes the lines of the read invoices as rows of one sheet. photoWorkbookSheet() and the
 * row-by-row writer share the same code, so both give the same content: the first only passes a
 * sink that holds the sheet.
 */
#include "features/tools/domain/photo_workbook.h"

#include "features/ledger/domain/account_codes.h"
#include "platform/utils/money_format.h"

namespace vt {

QString photoFallbackDescription(const InvoiceDraft& draft) { return QStringLiteral("Sipas faturës ") + draft.number; }

XlsxSheet photoWorkbookSheet(const QList<ReadInvoiceFile>& files) {
  return heldSheet([&files](XlsxSheetSink& out) { writePhotoWorkbookSheet(out, files); });
}

void writePhotoWorkbookSheet(XlsxSheetSink& out, const QList<ReadInvoiceFile>& files) {
  // Widths, headings and the row values further down share one order of thirteen columns, so a new
  // column needs its place in all three.
  XlsxSheet sheet{.name = QStringLiteral("Artikujt"),
                  .rows = {},
                  .headerRows = 1,
                  .merges = {},
                  .colWidths = {{1, 22}, {2, 28}, {3, 12}, {4, 11}, {5, 14}, {6, 36}, {7, 8}, {8, 8}, {9, 10},
                                {10, 11}, {11, 8}, {12, 10}, {13, 11}}};
  sheet.rows.append(QVariantList{QStringLiteral("Skedari"), QStringLiteral("Furnitori"), QStringLiteral("NUI"),
                                 QStringLiteral("Data"), QStringLiteral("Nr. i faturës"), QStringLiteral("Artikulli"),
                                 QStringLiteral("Sasia"), QStringLiteral("Njësia"), QStringLiteral("Çmimi"),
                                 QStringLiteral("Pa TVSH"), QStringLiteral("Norma"), QStringLiteral("TVSH"),
                                 QStringLiteral("Me TVSH")});
  out.beginSheet(sheet);
  for (const ReadInvoiceFile& file : files) {
    const InvoiceDraft& draft = file.draft;
    // A draft without a partner or a date still gives its rows, with those cells empty.
    const QString partner = draft.partner ? draft.partner->name : QString();
    const QString nui = draft.partner ? draft.partner->nui : QString();
    const QString date = draft.date ? draft.date->toString(QStringLiteral("dd.MM.yyyy")) : QString();
    for (const InvoiceLine& line : draft.toLines(accounts::kOtherExpenses, photoFallbackDescription(draft), true)) {
      const double net = line.net();
      const double vat = line.vat();
      // The sum is rounded again because adding two doubles can leave a remainder, as 0.1 + 0.2
      // gives 0.30000000000000004.
      out.addRow(QVariantList{file.name, partner, nui, date, draft.number, line.description, line.quantity,
                              line.unit, line.unitPrice, net, label(line.vatRate), vat, cents(net + vat)});
    }
  }
}

QString photoWorkbookFileName(const QDate& today) {
  // The year is padded to four digits: 2025 gives "artikuj_2025", 987 gives "artikuj_0987".
  return QStringLiteral("artikuj_") + QString::number(today.year()).rightJustified(4, QLatin1Char('0'));
}

}  // namespace vt
