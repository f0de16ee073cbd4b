/*
 * Checks how a row of the audit log becomes an AuditEntry, how the entry sums up what changed, and
 * how entries are exported. Each entry here is parsed by AuditEntry::fromRow from JSON, so the
 * tests cover the parsing along with the result. The summaries compare the before and after sides
 * column by column. The export tests pass parsed entries to auditExportTable and look at its cells
 * and at its CSV text.
 */
#include "features/audit/domain/audit_entry.h"

#include <gtest/gtest.h>

#include "features/audit/domain/audit_export.h"
#include "platform/l10n/app_l10n_en.h"

namespace vt {
namespace {

// Wraps two column maps in an otherwise fixed update row, so that a case differs from the next in
// its before and after sides alone.
AuditEntry update(Json before, Json after) {
  return AuditEntry::fromRow(Json{{"id", 1},
                                  {"table_name", "invoices"},
                                  {"action", "update"},
                                  {"at", "2025-01-10T08:00:00Z"},
                                  {"before", std::move(before)},
                                  {"after", std::move(after)}});
}

TEST(AuditEntry, SummariesNameOnlyTheColumnsThatReallyChanged) {
  // The two lengths sit on both sides of the limit: 60 characters stay whole, while 61 lose their
  // "cdef" tail and end in an ellipsis.
  const std::string text60(60, 'a');
  const std::string text61 = std::string(57, 'b') + "cdef";
  struct Case {
    const char* name;
    Json before;
    Json after;
    const char* summary;
  };
  // Values are compared by meaning but printed for reading: 5 equals 5.0, yet 5 and "5" are a
  // change although both print as 5. A fraction gets two decimals (120.5 becomes 120.50), a column
  // missing before prints as a dash, and a list shows its length. Past four changes the rest is
  // counted, so six give "(+2)".
  const Case cases[] = {
      {"two changes, sorted by column",
       {{"total", 100}, {"due_date", "2025-01-10"}},
       {{"total", 120.5}, {"due_date", "2025-01-20"}},
       "due date: 2025-01-10 → 2025-01-20; total: 100 → 120.50"},
      {"only the update time", {{"updated_at", "a"}, {"total", 5}}, {{"updated_at", "b"}, {"total", 5}}, ""},
      {"5 and 5.0 are one number", {{"total", 5}}, {{"total", 5.0}}, ""},
      {"a number and a text differ", {{"total", 5}}, {{"total", "5"}}, "total: 5 → 5"},
      {"a new column", {{"total", 5}}, {{"total", 5}, {"note", "hi"}}, "note: – → hi"},
      {"long texts are cut",
       {{"note", text60}},
       {{"note", text61}},
       "note: "
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
       " → bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb…"},
      {"lists, maps and flags",
       {{"lines", Json::array({1, 2})}, {"paid", false}, {"meta", {{"a", 1}}}},
       {{"lines", Json::array({1, 2, 3})}, {"paid", true}, {"meta", {{"a", 1.5}}}},
       "lines: 2 rreshta → 3 rreshta; meta: a: 1 → a: 1.50; paid: jo → po"},
      {"six changes show four",
       {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}},
       {{"a", 2}, {"b", 2}, {"c", 2}, {"d", 2}, {"e", 2}, {"f", 2}},
       "a: 1 → 2; b: 1 → 2; c: 1 → 2; d: 1 → 2 (+2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(update(c.before, c.after).summary(), QString::fromUtf8(c.summary)) << c.name;

  // An insert has no before side to compare with, so its filled after side does not count as
  // changes.
  const AuditEntry inserted = AuditEntry::fromRow(
      Json{{"id", 2}, {"action", "insert"}, {"at", "2025-01-10T08:00:00Z"}, {"after", {{"total", 5}}}});
  EXPECT_TRUE(inserted.changes().isEmpty());
  EXPECT_TRUE(inserted.isInsert());
}

TEST(AuditEntry, RowsThatCannotBeReadAreRefused) {
  // Null is allowed where a value may be missing: the row still reads, and a null label becomes an
  // empty text.
  const Json good{{"id", 3}, {"at", "2025-01-10T08:00:00Z"}, {"before", nullptr}, {"label", nullptr}};
  const AuditEntry read = AuditEntry::fromRow(good);
  EXPECT_EQ(read.id, 3);
  EXPECT_EQ(read.label, "");
  // The Z marks UTC and the entry holds local time. Converting the expected value too keeps the
  // check true in any time zone.
  EXPECT_EQ(read.at, QDateTime(QDate(2025, 1, 10), QTime(8, 0), Qt::UTC).toLocalTime());
  // The id must be a number, the time a readable text, and both sides objects; "3", 5,
  // "yesterday", "x" and an array each break one of these rules.
  for (const auto& [key, value] : {std::pair<const char*, Json>{"id", "3"},
                                   {"at", 5},
                                   {"at", "yesterday"},
                                   {"before", "x"},
                                   {"after", Json::array()}}) {
    // A fresh copy for each round leaves exactly one wrong field, so the exception can come from
    // no other.
    Json bad = good;
    bad[key] = value;
    EXPECT_THROW(AuditEntry::fromRow(bad), std::invalid_argument) << key << " " << value.dump();
  }
}

TEST(AuditExport, OneRowPerEntryAndChangedTextsNeverRunAsFormulas) {
  const AppL10nEn english;
  // Without an actor_email the export names the system as the actor. The time carries no Z, and
  // its 08:00 reaches the cell unchanged.
  const AuditEntry system = AuditEntry::fromRow(Json{{"id", 4},
                                                     {"table_name", "journal_entries"},
                                                     {"label", "12"},
                                                     {"action", "delete"},
                                                     {"at", "2025-01-10T08:00:00"}});
  const ReportTable deleted = auditExportTable({system}, english);
  ASSERT_EQ(deleted.columns.size(), 5);
  EXPECT_EQ(deleted.rows,
            (QList<QVariantList>{{"10.01.2025 08:00", "System (background job)", "Deleted", "Ledger 12", ""}}));

  // What a user chose (here the address he signed up with) reaches the
  // download as text only.
  const AuditEntry typed = AuditEntry::fromRow(Json{{"id", 5},
                                                    {"table_name", "partners"},
                                                    {"label", "P1"},
                                                    {"actor_email", "=1+2@example.com"},
                                                    {"action", "insert"},
                                                    {"at", "2025-01-10T08:00:00"}});
  const QString csv = QString::fromUtf8(auditExportTable({typed}, english).toCsv());
  // A spreadsheet takes a cell that starts with = as a formula; the leading apostrophe makes it
  // text. The semicolons on both sides show that this is the whole cell.
  EXPECT_TRUE(csv.contains(QStringLiteral(";'=1+2@example.com;"))) << csv.toStdString();
}

}  // namespace
}  // namespace vt
