#pragma once

#include <QList>
#include <QString>

namespace vt {

// One row of a built-in statement. Section headings are level 1 rows whose
// amounts are both 0.
struct StatementLine {
  enum Level { total = 0, subtotal = 1, detail = 2 };

  QString key{};
  // The period's amount; on the balance sheet the position at its last day.
  double current = 0.0;
  // The comparison range's amount; on the balance sheet the position the day
  // before the period.
  double previous = 0.0;
  int level = detail;

  bool operator==(const StatementLine&) const = default;
};

// The line of `key` in `lines`, none when absent.
const StatementLine* lineOf(const QList<StatementLine>& lines, const QString& key);

}  // namespace vt
