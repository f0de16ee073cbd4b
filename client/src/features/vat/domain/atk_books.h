#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"
#include "features/partners/domain/partner.h"
#include "platform/utils/xlsx.h"

namespace vt {

// The tax office's purchase and sales books, laid out box by box as its
// filing portal takes them: the full books of a VAT-registered company
// (filed monthly) and the simple gross books of one outside VAT (filed
// quarterly). Each book is one sheet named "Sheet1" with three header rows:
// groups, columns, and the return's box numbers. Data rows start with a
// whole row number; amounts are rounded to cents and a zero amount is a
// blank cell. A book without rows gets a placeholder row (1, …, "0").
// The builders neither filter nor sort: callers pass the period's issued
// invoices in the order of their rows.
class AtkBooks {
 public:
  AtkBooks() = delete;

  using Partners = QHash<QString, Partner>;
  using Items = QHash<QString, Item>;

  // One row per purchase, 29 columns A to AC.
  static XlsxSheet purchaseBook(const Partners& partners, const QList<Invoice>& purchases);
  // One row per sale, then one per reverse-charge purchase (its VAT is
  // owed on the sales side); 24 columns A to X.
  static XlsxSheet salesBook(const Items& items, const Partners& partners,
                             const QList<Invoice>& purchases, const QList<Invoice>& sales);
  // Gross amounts by origin, 12 columns A to L.
  static XlsxSheet purchaseBookSimple(const Items& items, const Partners& partners,
                                      const QList<Invoice>& purchases);
  // Gross amounts by destination, 9 columns A to I.
  static XlsxSheet salesBookSimple(const Items& items, const Partners& partners,
                                   const QList<Invoice>& sales);
  // The same sheets made into `out` as their rows are worked out, for a
  // download that holds no sheet.
  static void writePurchaseBook(XlsxSheetSink& out, const Partners& partners, const QList<Invoice>& purchases);
  static void writeSalesBook(XlsxSheetSink& out, const Items& items, const Partners& partners,
                             const QList<Invoice>& purchases, const QList<Invoice>& sales);
  static void writePurchaseBookSimple(XlsxSheetSink& out, const Items& items, const Partners& partners,
                                      const QList<Invoice>& purchases);
  static void writeSalesBookSimple(XlsxSheetSink& out, const Items& items, const Partners& partners,
                                   const QList<Invoice>& sales);

  // The CSV file of a sheet (CsvWriter): a byte-order mark, then every row,
  // header rows included, each ended by "\n"; whole numbers as digits,
  // amounts with two decimals and a decimal comma ("12,50"), texts quoted
  // when they hold ";", '"', a carriage return or a line feed, and written
  // as they are otherwise.
  static void writeCsv(QIODevice& device, const XlsxSheet& sheet);
  static QByteArray csvFileBytes(const XlsxSheet& sheet);
  // The text of csvFileBytes without the byte-order mark.
  static QString toCsv(const XlsxSheet& sheet);
  // The CSV files of purchaseBook and of salesBook, written as the rows are
  // worked out, without the sheet's cells.
  static void writePurchaseBookCsv(QIODevice& device, const Partners& partners, const QList<Invoice>& purchases);
  static void writeSalesBookCsv(QIODevice& device, const Items& items, const Partners& partners,
                                const QList<Invoice>& purchases, const QList<Invoice>& sales);
  static QByteArray purchaseBookCsv(const Partners& partners, const QList<Invoice>& purchases);
  static QByteArray salesBookCsv(const Items& items, const Partners& partners, const QList<Invoice>& purchases,
                                 const QList<Invoice>& sales);

  // The last column, counted from 0, which holds a data row's total.
  static int totalColumn(bool vat, bool sales);
};

}  // namespace vt
