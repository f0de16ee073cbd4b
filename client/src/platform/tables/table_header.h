#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"

namespace vt {

// The table under the row that names a kind's columns. Lines above a
// header (firm, date, account, period, IBAN) are titles, whatever their
// number of cells: among the table's header and its first rows, the row
// whose cells name the most of `fields` (as ImportedTable::columns matches
// them; the top one among equals) is the header, the rows above it are
// left out and the rows below keep their lines. Nothing when no row names
// any of `fields`: such a file is refused, never read by position.
std::optional<ImportedTable> underHeaderNaming(const ImportedTable& table, const QList<QStringList>& fields);

// The refusal of a table that underHeaderNaming found no header in, naming
// `needed`, a column the list needs.
LeftOutRow noColumnsIn(const QString& needed);

// The header rows a kind may be recognised by: the table's header, then its
// first rows, each as a table's header.
QList<ImportedTable> headerCandidates(const ImportedTable& table);

// The table under the header `candidate` of headerCandidates: the rows
// above it left out, the rows below keeping their lines.
ImportedTable underCandidate(const ImportedTable& table, qsizetype candidate);

}  // namespace vt
