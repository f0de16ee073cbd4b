#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "platform/data/json.h"

namespace vt {

// One changed column of a logged row, its values as display texts.
struct FieldChange {
  QString field{};
  QString before{};
  QString after{};

  bool operator==(const FieldChange&) const = default;
};

// One row of a company's audit log: who changed which row of which table,
// when, and the row's values before and after.
struct AuditEntry {
  // The log's running number.
  qint64 id = 0;
  QString tableName{};
  QString rowId{};
  // "insert", "update" or "delete".
  QString action{};
  // A readable name of the changed row, as the backend chose it.
  QString label{};
  // Empty for a change the backend made by itself.
  QString actorEmail{};
  // Local time.
  QDateTime at{};
  // Column name to value; none for an insert (before) or a delete (after).
  std::optional<Json> before{};
  std::optional<Json> after{};

  // Throws std::invalid_argument when "id" is not a number, "at" not an
  // ISO-8601 text, or "before" or "after" present but not an object.
  static AuditEntry fromRow(const Json& row);

  // The columns whose value changed, by name; none for inserts and deletes.
  // The times of creation and of the last update are left out.
  QList<FieldChange> changes() const;
  // "due date: 2025-01-10 → 2025-01-20; total: 100 → 120.50": the first
  // `max` changes, then "(+n)" for the others; "" without changes.
  QString summary(int max = 4) const;
  bool isInsert() const { return action == QStringLiteral("insert"); }
  bool isDelete() const { return action == QStringLiteral("delete"); }

  bool operator==(const AuditEntry&) const = default;
};

// What the backend found walking a company's hash chain.
struct AuditVerification {
  bool ok = false;
  // The log rows examined.
  int checkedCount = 0;
  // The log row at which the chain breaks.
  std::optional<qint64> brokenId{};

  bool operator==(const AuditVerification&) const = default;
};

}  // namespace vt
