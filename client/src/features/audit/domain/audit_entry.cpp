/*
 * Turns a raw log row into an AuditEntry and works out what changed in it. fromRow checks and
 * copies the columns; changes compares the before and after objects column by column; summary
 * joins the result into one line. The helpers above them decide how a JSON value reads as text and
 * when two values count as equal.
 */
#include "features/audit/domain/audit_entry.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/data/column_values.h"
#include "platform/l10n/plural.h"

namespace vt {
namespace {

constexpr qsizetype kLongestText = 60;

// Gives a JSON value as a short display text, calling itself for the members of an object. Null
// becomes an empty text, which summary later shows as a dash. The words are Albanian whatever the
// interface language, as no AppL10n is passed in.
QString shown(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_array())
    return plural(QStringLiteral("sq"), static_cast<qint64>(value.size()),
                  {.one = QStringLiteral("%n rresht"), .other = QStringLiteral("%n rreshta")});
  if (value.is_object()) {
    QStringList parts;
    for (const auto& [key, member] : value.items())
      parts << QString::fromStdString(key) + QStringLiteral(": ") + shown(member);
    return parts.join(QStringLiteral(", "));
  }
  if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("po") : QStringLiteral("jo");
  // Tested before is_number, which is also true for integers. Unsigned values are read as quint64,
  // so those above the signed range keep their value.
  if (value.is_number_integer()) {
    return value.is_number_unsigned() ? QString::number(value.get<quint64>()) : QString::number(value.get<qint64>());
  }
  if (value.is_number()) {
    const double number = value.get<double>();
    // Whole numbers lose their decimals and others get two: 100.0 reads "100", 120.5 reads
    // "120.50".
    return number == std::trunc(number) ? QString::number(number, 'f', 0) : QString::number(number, 'f', 2);
  }
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    // A text of 61 characters becomes its first 57 and an ellipsis.
    return text.size() <= kLongestText ? text : text.left(kLongestText - 3) + QStringLiteral("…");
  }
  return QString::fromStdString(value.dump());
}

// Numbers are equal within a tiny tolerance, so 100 and 100.0 are no change. Arrays and objects
// are compared by their display text, so a difference that would read alike on both sides is not
// listed.
bool same(const Json& before, const Json& after) {
  if (before.is_number() && after.is_number()) return std::abs(before.get<double>() - after.get<double>()) < 1e-9;
  if (before.is_array() && after.is_array()) return before.size() == after.size() && shown(before) == shown(after);
  if (before.is_object() && after.is_object()) return shown(before) == shown(after);
  return before == after;
}

// A missing key and a JSON null both give none, which is how inserts and deletes lack one side.
std::optional<Json> objectOrNone(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return std::nullopt;
  if (!found->is_object()) throw std::invalid_argument(std::string("audit_log.") + key + " is not an object");
  return *found;
}

// Returns a reference into `object`, or to a shared null when the key is missing. The object must
// therefore outlive the result.
const Json& memberOr(const Json& object, const std::string& key) {
  static const Json none;
  const auto found = object.find(key);
  return found == object.end() ? none : *found;
}

}  // namespace

AuditEntry AuditEntry::fromRow(const Json& row) {
  if (!row.is_object()) throw std::invalid_argument("audit_log row is not an object");
  const Json& id = memberOr(row, "id");
  if (!id.is_number()) throw std::invalid_argument("audit_log.id is not a number");
  const Json& at = memberOr(row, "at");
  if (!at.is_string()) throw std::invalid_argument("audit_log.at is not a text");
  const std::optional<QDateTime> when = dateOf(at);
  return AuditEntry{.id = id.is_number_integer() ? id.get<qint64>() : static_cast<qint64>(id.get<double>()),
                    .tableName = textOf(memberOr(row, "table_name")),
                    .rowId = textOf(memberOr(row, "row_id")),
                    .action = textOf(memberOr(row, "action")),
                    .label = textOf(memberOr(row, "label")),
                    .actorEmail = textOf(memberOr(row, "actor_email")),
                    .at = *when,
                    .before = objectOrNone(row, "before"),
                    .after = objectOrNone(row, "after")};
}

QList<FieldChange> AuditEntry::changes() const {
  if (!before || !after) return {};
  std::vector<std::string> names;
  for (const auto& [key, value] : before->items()) names.push_back(key);
  // Adds the columns found only in `after`. memberOr later gives null for the side that lacks a
  // column, so it is listed unless the other side is null too.
  for (const auto& [key, value] : after->items())
    if (std::find(names.begin(), names.end(), key) == names.end()) names.push_back(key);
  QList<FieldChange> result;
  for (const std::string& name : names) {
    if (name == "created_at" || name == "updated_at") continue;
    const Json& was = memberOr(*before, name);
    const Json& is = memberOr(*after, name);
    if (same(was, is)) continue;
    result.append({QString::fromStdString(name), shown(was), shown(is)});
  }
  std::stable_sort(result.begin(), result.end(),
                   [](const FieldChange& a, const FieldChange& b) { return a.field < b.field; });
  return result;
}

// With six changes and a `max` of 4, the first four by name are written out and " (+2)" follows.
QString AuditEntry::summary(int max) const {
  const QList<FieldChange> all = changes();
  if (all.isEmpty()) return {};
  const auto orDash = [](const QString& text) { return text.isEmpty() ? QStringLiteral("–") : text; };
  QStringList parts;
  for (qsizetype i = 0; i < all.size() && i < max; ++i) {
    const FieldChange& change = all[i];
    // Copied first, because replace alters the string in place: "due_date" becomes "due date" in
    // the copy only.
    parts << QString(change.field).replace(u'_', u' ') + QStringLiteral(": ") + orDash(change.before) +
                 QStringLiteral(" → ") + orDash(change.after);
  }
  QString text = parts.join(QStringLiteral("; "));
  if (all.size() > max) text += QStringLiteral(" (+") + QString::number(all.size() - max) + u')';
  return text;
}

}  // namespace vt
