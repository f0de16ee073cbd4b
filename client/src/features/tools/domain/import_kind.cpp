/*
 * Guesses what a picked file holds, from the name and, where there is one, the table. The first
 * test that matches returns, so their order is part of the result: invoice extensions, books, the
 * header rows near the top, and last the words of the file name. Name tests run on a lower-cased
 * copy and compare case-sensitively, so a word added to them must be in lower case.
 */
#include "features/tools/domain/import_kind.h"

#include <initializer_list>

#include "features/books/domain/book_import.h"
#include "features/items/domain/item_import.h"
#include "features/partners/domain/partner_import.h"
#include "platform/tables/table_header.h"

namespace vt {

namespace {

bool endsWithAny(const QString& text, std::initializer_list<const char*> endings) {
  for (const char* ending : endings)
    if (text.endsWith(QLatin1String(ending))) return true;
  return false;
}

bool containsAny(const QString& text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (text.contains(QLatin1String(word))) return true;
  return false;
}

bool hasColumn(const ImportedTable& table, const QStringList& words) { return table.column(words).has_value(); }

}  // namespace

const QList<ImportKind>& chosenImportKinds() {
  static const QList<ImportKind> kinds{ImportKind::items,          ImportKind::partners,        ImportKind::employees,
                                       ImportKind::assets,         ImportKind::bankStatement,   ImportKind::purchaseInvoice,
                                       ImportKind::salesInvoice,   ImportKind::salesBook,       ImportKind::purchaseBook};
  return kinds;
}

bool isTableFileName(const QString& name) { return endsWithAny(name.toLower(), {".xlsx", ".csv", ".txt"}); }

QString invoiceMediaType(const QString& name) {
  const QString lower = name.toLower();
  if (lower.endsWith(QLatin1String(".png"))) return QStringLiteral("image/png");
  if (endsWithAny(lower, {".jpg", ".jpeg"})) return QStringLiteral("image/jpeg");
  return QStringLiteral("application/pdf");
}

ImportKind detectImportKind(const QString& name, const ImportedTable* table) {
  const QString n = name.toLower();
  // The content plays no part here; only the name tells sales from purchases. "Pro-Fatur 7.PDF"
  // becomes "pro-fatur 7.pdf" and is a sales invoice, while "scan.pdf" has none of the words and
  // is a purchase invoice.
  if (endsWithAny(n, {".pdf", ".jpg", ".jpeg", ".png"}))
    return containsAny(n, {"shit", "sale", "pro-fatur", "profatur"}) ? ImportKind::salesInvoice
                                                                     : ImportKind::purchaseInvoice;
  if (const std::optional<BookKind> book = BookImport::kindOf(name, table))
    return *book == BookKind::sales ? ImportKind::salesBook : ImportKind::purchaseBook;
  // The name's words below are for tables only, so "bank.csv" without a table ends here as
  // unknown.
  if (!table) return ImportKind::unknown;

  // The header may stand under title lines: each row near the top is tried
  // as the header.
  for (const ImportedTable& t : headerCandidates(*table)) {
    // An amount or IBAN column counts only together with a description column; a header with an
    // IBAN alone goes on to the later tests.
    if (hasColumn(t, {"iban", "gjendja", "balance", "debit", "kredit", "credit"}) &&
        hasColumn(t, {"pershkrimi", "përshkrimi", "description", "opis"}))
      return ImportKind::bankStatement;
    if (hasColumn(t, {"paga bruto", "bruto", "gross", "numri personal", "nr. personal"})) return ImportKind::employees;
    if (hasColumn(t, {"data e blerjes", "kosto", "vitet e perdorimit", "norma %", "kategoria", "useful life"}) &&
        hasColumn(t, {"aseti", "emri i asetit", "asset"}))
      return ImportKind::assets;
    // A fiscal number column rules items out, which leaves such a header to the partner test.
    if (ItemImport::looksLike(t) && !hasColumn(t, {"nui", "nr. tvsh", "numri fiskal"})) return ImportKind::items;
    if (PartnerImport::looksLike(t)) return ImportKind::partners;
  }

  if (containsAny(n, {"artik", "item", "stok"})) return ImportKind::items;
  if (containsAny(n, {"punet", "punon", "employee", "paga"})) return ImportKind::employees;
  if (n.contains(QLatin1String("aset"))) return ImportKind::assets;
  if (containsAny(n, {"bank", "ekstrakt", "statement"})) return ImportKind::bankStatement;
  return ImportKind::unknown;
}

}  // namespace vt
