#pragma once

#include <QList>
#include <QString>

#include "platform/tables/imported_table.h"

namespace vt {

// What a file given to the import page holds, in the order the page offers
// the kinds; `unknown` is no kind the user can choose.
enum class ImportKind {
  items,
  partners,
  employees,
  assets,
  bankStatement,
  purchaseInvoice,
  salesInvoice,
  salesBook,
  purchaseBook,
  unknown
};

// Every kind a user can choose, in order (`unknown` left out).
const QList<ImportKind>& chosenImportKinds();

// The kind a file most likely holds, from its name and, for a table, its
// header row: invoices by extension, then tax-office books, then header
// words, then the name's words for a table; `unknown` otherwise. Never fails.
ImportKind detectImportKind(const QString& name, const ImportedTable* table);

// Whether the file is read as a table (".xlsx", ".csv", ".txt").
bool isTableFileName(const QString& name);

// The media type an invoice file is sent with: PNG, JPEG, else PDF.
QString invoiceMediaType(const QString& name);

}  // namespace vt
