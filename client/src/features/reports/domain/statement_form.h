#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <stdexcept>
#include <utility>

#include "platform/data/json.h"

namespace vt {

// What one row of a statement form shows.
enum class FormRowType { section, line, subtotal, space };

QString toName(FormRowType type);
// The type of that name; any other text reads as a line.
FormRowType formRowTypeFromName(const QString& name);

// One row of a form. A line takes the amounts of one statement line, signed
// and scaled; a subtotal adds up rows above it, named by their positions.
struct FormRow {
  FormRowType type = FormRowType::line;
  QString caption{};
  QString source{};
  bool subtract = false;
  double factor = 1.0;
  QList<int> sumOf{};

  static FormRow fromJson(const Json& json);
  Json toJson() const;

  bool operator==(const FormRow&) const = default;
};

// A form JSON that cannot be read whole: a value of the wrong kind, a row
// that is no object, a factor that is no finite number.
class StatementFormUnreadable : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The current and previous amounts of one row or statement line.
using AmountPair = std::pair<double, double>;

// A firm's own layout of a built-in statement ("is", "bs", "cf" or "eq").
// A row's position is its identity: subtotals name rows by position.
struct StatementForm {
  QString id{};
  QString base = QStringLiteral("is");
  QString name{};
  QList<FormRow> rows{};

  // Throws StatementFormUnreadable; no part of a form is read alone.
  static StatementForm fromJson(const Json& json);
  Json toJson() const;

  // One pair per row, in row order, over the statement lines' pairs by key.
  // A line missing from `values` counts as (0, 0); a subtotal adds the pairs
  // of the positions above it it names (others are skipped, a position named
  // twice adds twice) and ignores its own factor and sign.
  QList<AmountPair> evaluate(const QHash<QString, AmountPair>& values) const;

  bool operator==(const StatementForm&) const = default;
};

}  // namespace vt
