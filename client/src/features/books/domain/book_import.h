#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "features/books/domain/atk_book.h"
#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"

namespace vt {

// What a book read from a spreadsheet gives: new invoices in row order, the
// partners created for them, and every data row that gave no invoice, with
// its reason.
struct BookImportResult {
  QList<Invoice> invoices{};
  QList<Partner> partners{};
  QList<LeftOutRow> leftOut{};
};

// What a company holds of one kind of document, as a book's rows are
// checked against it: each document's numberKey and its identifier.
struct BookOnFile {
  QSet<QString> numbers{};
  QSet<QString> ids{};
};

// Reads a sales or purchase book kept in a spreadsheet, in the tax office's
// layout or an accountant's own list with the same headings, into invoices
// and the partners they need. The heading row is found wherever it stands,
// a group heading above it spreads over the columns beneath, amount
// columns are recognised by the words of their headings. Rows without a
// date, number or name, with an amount that is not whole cents, repeats and
// rows without amounts give no invoice and are listed; a row is taken whole
// or not at all. A repeat is a row whose document is on file, by its number
// key or by the identifier the row makes (a document renumbered or moved to
// another partner since it was imported is still the row's), or that an
// earlier row took. Stores nothing.
class BookImport {
 public:
  BookImport() = delete;

  // The key under which an invoice number counts as already on file. A
  // sale is known by its number alone; a purchase by its supplier and the
  // supplier's number, since two suppliers may both number an invoice
  // "15". `partnerId` is the supplier's record, `partnerName` its name for
  // an invoice without one.
  static QString numberKey(BookKind kind, const QString& partnerId, const QString& partnerName,
                           const QString& number);
  // The keys of the invoices of one kind already on file.
  static QSet<QString> knownNumbers(BookKind kind, const QList<Invoice>& invoices);
  // The keys of the invoices of one kind on file and the identifiers of all.
  static BookOnFile knownDocuments(BookKind kind, const QList<Invoice>& invoices);

  // `known` is what is on file (knownDocuments builds it);
  // `vat` says whether the total of a book without amounts by rate holds
  // VAT at 18 %: then it becomes lines whose net and VAT add up to it to
  // the cent (linesForGross). Each invoice's identifier follows from the
  // company and its number key, so the same row always makes the same
  // document.
  static BookImportResult parse(const ImportedTable& table, const QString& companyId, const BookOnFile& known,
                                const QList<Partner>& partners, BookKind kind, bool vat);

  // Sales or purchases, from the file name, else from the heading row's
  // buyer or seller column; nothing when neither tells.
  static std::optional<BookKind> kindOf(const QString& fileName, const ImportedTable* table);

  // The key partner names are matched by: lower case, "ë" and "ç" plain,
  // only letters a to z and digits kept.
  static QString nameKey(const QString& name);
};

}  // namespace vt
