/*
 * Builds the audit report from entries already loaded, one row per entry and in the order given.
 * The texts of the cells come from the label functions and from AuditEntry::summary.
 */
#include "features/audit/domain/audit_export.h"

#include "features/audit/audit_texts.h"
#include "features/audit/domain/audit_labels.h"
#include "platform/utils/date_format.h"

namespace vt {

ReportTable auditExportTable(const QList<AuditEntry>& entries, const AppL10n& l10n) {
  ReportTable table{.title = audit_texts::auditLog.in(l10n),
                    .subtitle = audit_texts::exportSubtitle.in(l10n),
                    .columns = {{.label = audit_texts::dateColumn.in(l10n), .width = 16},
                                {.label = audit_texts::userColumn.in(l10n), .width = 24},
                                {.label = audit_texts::actionColumn.in(l10n), .width = 10},
                                {.label = audit_texts::documentColumn.in(l10n), .width = 30},
                                {.label = audit_texts::whatColumn.in(l10n), .width = 60}}};
  for (const AuditEntry& entry : entries) {
    // The cells must follow the order of the columns above. The raw action is tested, not its
    // translated label; inserts and deletes leave the last cell empty. A row with more than 99
    // changes ends in a "(+n)" count.
    table.rows.append(QVariantList{formatDateTime(entry.at), auditActorLabel(entry, l10n),
                                   auditActionLabel(entry.action, l10n), auditDocumentLabel(entry, l10n),
                                   entry.action == QStringLiteral("update") ? entry.summary(99) : QString()});
  }
  return table;
}

}  // namespace vt
