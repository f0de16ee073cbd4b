/*
 * Turns a firm's own statement layout into objects and back to JSON, and works out its amounts.
 * StatementForm::fromJson hands each entry of "rows" to FormRow::fromJson, and a throw from there
 * ends the whole read, so a caller gets a complete form or none. evaluate then walks the rows once
 * from top to bottom and keeps one pair per row. Positions tie the parts together: sumOf holds
 * indexes into rows, and these are also the indexes of the pairs.
 */
#include "features/reports/domain/statement_form.h"

#include <cmath>

namespace vt {
namespace {

[[noreturn]] void unreadable(const std::string& what) { throw StatementFormUnreadable("statement form: " + what); }

// A missing key and a null both give the fallback, while a number, list or object under the key
// throws. An empty text is kept as it is and does not fall back.
QString textOr(const Json& json, const char* key, const QString& fallback) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return fallback;
  if (!it->is_string()) unreadable(std::string("\"") + key + "\" is not a text");
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

QString toName(FormRowType type) {
  switch (type) {
    case FormRowType::section:
      return QStringLiteral("section");
    case FormRowType::line:
      break;
    case FormRowType::subtotal:
      return QStringLiteral("subtotal");
    case FormRowType::space:
      return QStringLiteral("space");
  }
  // Reached by line, and by a value outside the enum, which matches the default that
  // formRowTypeFromName uses.
  return QStringLiteral("line");
}

FormRowType formRowTypeFromName(const QString& name) {
  for (const FormRowType type :
       {FormRowType::section, FormRowType::line, FormRowType::subtotal, FormRowType::space}) {
    if (toName(type) == name) return type;
  }
  return FormRowType::line;
}

FormRow FormRow::fromJson(const Json& json) {
  if (!json.is_object()) unreadable("a row is not an object");
  FormRow row;
  const auto type = json.find("type");
  // A missing type, or one that is not a text, leaves the row a line instead of throwing.
  if (type != json.end() && type->is_string())
    row.type = formRowTypeFromName(QString::fromStdString(type->get<std::string>()));
  row.caption = textOr(json, "caption", {});
  row.source = textOr(json, "source", {});
  const auto subtract = json.find("subtract");
  // Only a JSON true subtracts; a missing key or another kind of value reads as false.
  row.subtract = subtract != json.end() && subtract->is_boolean() && subtract->get<bool>();
  const auto factor = json.find("factor");
  if (factor != json.end() && !factor->is_null()) {
    if (!factor->is_number()) unreadable("\"factor\" is not a number");
    row.factor = factor->get<double>();
    if (!std::isfinite(row.factor)) unreadable("\"factor\" is not a finite number");
  }
  const auto sumOf = json.find("sum_of");
  if (sumOf != json.end() && !sumOf->is_null()) {
    if (!sumOf->is_array()) unreadable("\"sum_of\" is not a list");
    for (const Json& position : *sumOf) {
      if (!position.is_number()) unreadable("\"sum_of\" holds a value that is not a number");
      // Read as a double first, so 2.7 becomes position 2. The bound below is checked before the
      // cast, because converting a double that int cannot hold is undefined.
      const double value = position.get<double>();
      // A position past any form's length names no row, as -1 does.
      row.sumOf.append(std::abs(value) < 1e9 ? int(std::trunc(value)) : -1);
    }
  }
  return row;
}

Json FormRow::toJson() const {
  Json positions = Json::array();
  for (const int position : sumOf) positions.push_back(position);
  return Json{{"type", toName(type).toStdString()}, {"caption", caption.toStdString()},
              {"source", source.toStdString()},     {"subtract", subtract},
              {"factor", factor},                    {"sum_of", std::move(positions)}};
}

StatementForm StatementForm::fromJson(const Json& json) {
  if (!json.is_object()) unreadable("not an object");
  const auto id = json.find("id");
  // The id is the one field a form must have; base, name and rows fall back to defaults.
  if (id == json.end() || !id->is_string()) unreadable("\"id\" is not a text");
  StatementForm form;
  form.id = QString::fromStdString(id->get<std::string>());
  form.base = textOr(json, "base", QStringLiteral("is"));
  form.name = textOr(json, "name", {});
  const auto rows = json.find("rows");
  if (rows != json.end() && !rows->is_null()) {
    if (!rows->is_array()) unreadable("\"rows\" is not a list");
    for (const Json& row : *rows) form.rows.append(FormRow::fromJson(row));
  }
  return form;
}

Json StatementForm::toJson() const {
  Json list = Json::array();
  for (const FormRow& row : rows) list.push_back(row.toJson());
  return Json{{"id", id.toStdString()},
              {"base", base.toStdString()},
              {"name", name.toStdString()},
              {"rows", std::move(list)}};
}

QList<AmountPair> StatementForm::evaluate(const QHash<QString, AmountPair>& values) const {
  QList<AmountPair> pairs;
  pairs.reserve(rows.size());
  for (const FormRow& row : rows) {
    AmountPair pair{0.0, 0.0};
    if (row.type == FormRowType::line) {
      // A line of 100 with factor 0.5 and subtract set gives -50.
      const AmountPair amounts = values.value(row.source, AmountPair{0.0, 0.0});
      const double sign = row.subtract ? -1.0 : 1.0;
      pair = {amounts.first * row.factor * sign, amounts.second * row.factor * sign};
    } else if (row.type == FormRowType::subtotal) {
      for (const int position : row.sumOf) {
        // pairs.size() equals the index of the current row, so a subtotal at position 3 can reach
        // 0 to 2 but neither itself nor a later row.
        if (position < 0 || position >= pairs.size()) continue;
        pair.first += pairs[position].first;
        pair.second += pairs[position].second;
      }
    }
    // Sections and spaces append (0, 0) too; without that the positions in sumOf would point at
    // the wrong pairs.
    pairs.append(pair);
  }
  return pairs;
}

}  // namespace vt
