#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/reports/domain/statement_form.h"

namespace vt {

// The edits of a form's rows that keep every subtotal's references on the
// same rows.

// Moves the row at `index` one place up (step -1) or down (+1); nothing
// happens past either end. References to the two rows are swapped.
QList<FormRow> moveFormRow(QList<FormRow> rows, int index, int step);
// Removes the row at `index`; subtotals drop it and the later positions move
// up by one.
QList<FormRow> deleteFormRow(QList<FormRow> rows, int index);
// `sumOf` with `position` added or removed: ascending, without repeats.
QList<int> toggledSum(const QList<int>& sumOf, int position, bool on);
// The largest factor of a form line, either sign. A form scales a statement
// amount down, turns its sign or shows it in thousands; a thousand times over
// is a slip, not a layout, and keeps every amount far inside exact cents.
inline constexpr double kMaxFormFactor = 1000;
// The factor typed: a decimal comma reads as a point, an empty field is 1.
// None for text that is no number and for a number beyond ±kMaxFormFactor.
std::optional<double> parseFactor(const QString& text);
// The factor as the field shows it: "1" for 1, else its shortest form with a
// point (2 as "2.0", one half as "0.5").
QString factorText(double factor);

}  // namespace vt
