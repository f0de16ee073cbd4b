#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/books/domain/atk_book.h"
#include "features/invoices/domain/invoice.h"

namespace vt {

// The stored books a list shows: of `kind` (all kinds for none) whose
// company name or period, lower-cased, holds the trimmed lower-cased search
// (letters not folded), newest first; a book without a creation time last.
QList<AtkBook> listedBooks(const QList<AtkBook>& books, std::optional<BookKind> kind, const QString& search);

// One client's books, the latest period first (periods compared as text, so
// a quarter key "2025-T1" comes before every month of 2025).
QList<AtkBook> clientBooks(const QList<AtkBook>& books, const QString& companyId);

// The client's issued documents: every invoice of the company that is not a
// draft, of any kind, cancelled ones included.
int issuedInvoiceCount(const QList<Invoice>& invoices, const QString& companyId);

}  // namespace vt
