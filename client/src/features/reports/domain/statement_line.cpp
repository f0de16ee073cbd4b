/*
 * Finds a line by its key; the pointer leads into the caller's list, which must outlive it.
 */
#include "features/reports/domain/statement_line.h"

namespace vt {

const StatementLine* lineOf(const QList<StatementLine>& lines, const QString& key) {
  for (const StatementLine& line : lines) {
    if (line.key == key) return &line;
  }
  return nullptr;
}

}  // namespace vt
