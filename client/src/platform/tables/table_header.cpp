/*
 * Finds the header of an imported table whose first lines may be titles. headerCandidates numbers
 * the possible headers, underHeaderNaming picks the number that matches the most fields, and
 * underCandidate cuts the table there. They share one numbering: 0 is the table's own header, n is
 * rows[n - 1].
 */
#include "platform/tables/table_header.h"

#include <algorithm>

namespace vt {
namespace {

// Title lines stand at a file's top: a header is looked for among the first
// rows only.
constexpr qsizetype kHeaderCandidates = 10;

QStringList trimmed(const QStringList& row) {
  QStringList out;
  out.reserve(row.size());
  for (const QString& cell : row) out.append(cell.trimmed());
  return out;
}

}  // namespace

LeftOutRow noColumnsIn(const QString& needed) {
  return {.row = 1, .reason = LeftOutRow::Reason::noColumns, .header = needed};
}

QList<ImportedTable> headerCandidates(const ImportedTable& table) {
  QList<ImportedTable> out{ImportedTable{.headers = table.headers, .rows = {}}};
  for (qsizetype i = 0; i < std::min(kHeaderCandidates, table.rows.size()); ++i)
    out.append(ImportedTable{.headers = trimmed(table.rows[i]), .rows = {}});
  return out;
}

std::optional<ImportedTable> underHeaderNaming(const ImportedTable& table, const QList<QStringList>& fields) {
  const QList<ImportedTable> candidates = headerCandidates(table);
  qsizetype best = -1;
  qsizetype bestCount = 0;
  for (qsizetype c = 0; c < candidates.size(); ++c) {
    const QList<std::optional<int>> found = candidates[c].columns(fields);
    const auto count = std::count_if(found.begin(), found.end(), [](const auto& column) { return column.has_value(); });
    // Only a strictly higher count wins: the top row keeps a tie, and a count of 0 leaves best at
    // -1.
    if (count > bestCount) {
      best = c;
      bestCount = count;
    }
  }
  if (best < 0) return std::nullopt;
  return underCandidate(table, best);
}

ImportedTable underCandidate(const ImportedTable& table, qsizetype candidate) {
  if (candidate <= 0) return table;
  // Candidate 3 makes rows[2] the header and keeps the rows from index 3 on, each with its line
  // from lineOf.
  ImportedTable out{.headers = trimmed(table.rows.value(candidate - 1)), .rows = {}};
  for (qsizetype i = candidate; i < table.rows.size(); ++i) {
    out.rows.append(table.rows[i]);
    out.lines.append(table.lineOf(i));
  }
  return out;
}

}  // namespace vt
