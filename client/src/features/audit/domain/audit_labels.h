#pragma once

#include <QString>
#include <QStringList>

#include "features/audit/domain/audit_entry.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The tables the audit page filters by, in the order it offers them.
const QStringList& auditedTables();

// A table's name as users know it; an unknown table as it is.
QString auditTableLabel(const QString& table, const AppL10n& l10n);
// "Created", "Changed", "Deleted"; an unknown action as it is.
QString auditActionLabel(const QString& action, const AppL10n& l10n);
// The actor's e-mail, or the backend itself when there is none.
QString auditActorLabel(const AuditEntry& entry, const AppL10n& l10n);
// The table's label and the row's label.
QString auditDocumentLabel(const AuditEntry& entry, const AppL10n& l10n);

}  // namespace vt
