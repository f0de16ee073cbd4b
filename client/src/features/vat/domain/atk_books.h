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

  // Semicolon-separated text of every row, header rows included, each row
  // ended by "\n": whole numbers as digits, amounts with two decimals and a
  // decimal comma ("12,50"), texts quoted when they hold ";", '"' or a line
  // feed. No byte-order mark: csvFileBytes adds it.
  static QString toCsv(const XlsxSheet& sheet);
  // toCsv of purchaseBook and of salesBook, written as the rows are worked
  // out, without the sheet's cells.
  static QString purchaseBookCsv(const Partners& partners, const QList<Invoice>& purchases);
  static QString salesBookCsv(const Items& items, const Partners& partners, const QList<Invoice>& purchases,
                              const QList<Invoice>& sales);
  // The bytes of the saved CSV file: EF BB BF, then the CSV text in UTF-8.
  static QByteArray csvFileBytes(const XlsxSheet& sheet);
  static QByteArray csvFileBytes(const QString& csv);

  // The last column, counted from 0, which holds a data row's total.
  static int totalColumn(bool vat, bool sales);
};

}  // namespace vt
