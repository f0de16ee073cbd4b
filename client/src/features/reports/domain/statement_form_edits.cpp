/*
 * Changes the row list of a statement form and handles the texts of its factor field. Since
 * subtotals name rows by index, each change of the order or number of rows must rewrite sumOf in
 * the same step. The row functions work on their own copy and return it, unchanged when the index
 * is out of range.
 */
#include "features/reports/domain/statement_form_edits.h"

#include <algorithm>
#include <cmath>

namespace vt {

QList<FormRow> moveFormRow(QList<FormRow> rows, int index, int step) {
  const int target = index + step;
  if (index < 0 || index >= rows.size() || target < 0 || target >= rows.size()) return rows;
  rows.move(index, target);
  for (FormRow& row : rows) {
    if (row.type != FormRowType::subtotal) continue;
    // After moving row 1 down, a reference to 1 becomes 2 and a reference to 2 becomes 1. The else
    // keeps a position just changed from being swapped back.
    for (int& position : row.sumOf) {
      if (position == index)
        position = target;
      else if (position == target)
        position = index;
    }
  }
  return rows;
}

QList<FormRow> deleteFormRow(QList<FormRow> rows, int index) {
  if (index < 0 || index >= rows.size()) return rows;
  rows.removeAt(index);
  for (FormRow& row : rows) {
    if (row.type != FormRowType::subtotal) continue;
    QList<int> kept;
    for (const int position : row.sumOf) {
      if (position == index) continue;
      // Deleting row 1 turns {0, 1, 3} into {0, 2}.
      kept.append(position > index ? position - 1 : position);
    }
    row.sumOf = kept;
  }
  return rows;
}

QList<int> toggledSum(const QList<int>& sumOf, int position, bool on) {
  QList<int> result;
  // The position is left out here in both cases, so switching on one that is already present does
  // not double it.
  for (const int each : sumOf)
    if (each != position && !result.contains(each)) result.append(each);
  if (on) result.append(position);
  std::sort(result.begin(), result.end());
  return result;
}

std::optional<double> parseFactor(const QString& text) {
  QString written = text.trimmed();
  if (written.isEmpty()) return 1.0;
  written.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = written.toDouble(&ok);
  // The finite check is needed for NaN, which would pass the comparison with the limit.
  if (!ok || !std::isfinite(value) || std::abs(value) > kMaxFormFactor) return std::nullopt;
  return value;
}

QString factorText(double factor) {
  if (factor == 1.0) return QStringLiteral("1");
  QString text = QString::number(factor, 'g', 17);
  // The shortest text that reads back as the same number.
  for (int digits = 1; digits <= 17; ++digits) {
    const QString shorter = QString::number(factor, 'g', digits);
    if (shorter.toDouble() == factor) {
      text = shorter;
      break;
    }
  }
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

}  // namespace vt
