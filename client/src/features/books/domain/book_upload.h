#pragma once

#include <QDate>
#include <QList>

#include "features/books/domain/atk_book.h"
#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"

namespace vt {

// The rows of an uploaded list that fall in one period, as invoices and
// partners that exist only to fill a book's sheet; nothing is stored.
struct UploadedRows {
  QList<Invoice> invoices{};
  QList<Partner> partners{};
  // Rows with a readable date outside the period.
  int outside = 0;
  // Rows of the period left out whole: an amount that is not whole cents.
  QList<LeftOutRow> leftOut{};
  // Rows whose date cannot be read (blank, text, no day of the calendar),
  // whatever the period; or the whole file, when no row near its top names
  // a date column and an amount column (LeftOutRow::Reason::noColumns).
  QList<LeftOutRow> undated{};
};

// Reads a list of one kind of invoices, one a row: date, number, partner,
// NUI, VAT number, and bases by rate (18 %, 8 %, exempt) or a total, under
// headings found by their usual names in the row that names them
// (underHeaderNaming; title lines above it left out), never by position: a
// list whose header names no date or no amount is refused. Only rows dated from `first`
// to `last` (both included) are kept; rows without a readable date are left
// out, and so are rows with an amount written but not in whole cents; both
// are listed. A total alone is taken as
// VAT-inclusive at 18 % for a VAT-registered company, split so that net and
// VAT add up to it (linesForGross), and as exempt otherwise.
UploadedRows readUploadedRows(const ImportedTable& table, BookKind kind, bool vatRegistered, const QDate& first,
                              const QDate& last);

}  // namespace vt
