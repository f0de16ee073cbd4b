#pragma once

#include <QList>

#include "features/audit/domain/audit_entry.h"
#include "platform/l10n/app_l10n.h"
#include "platform/tables/report_table.h"

namespace vt {

// The entries shown, in their order, as a report: time, user, action,
// document and, for changes, every changed field.
ReportTable auditExportTable(const QList<AuditEntry>& entries, const AppL10n& l10n);

}  // namespace vt
