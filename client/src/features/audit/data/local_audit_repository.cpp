/*
 * Answers both calls at once with ready values: an empty list, and an intact chain of zero checked
 * rows.
 */
#include "features/audit/data/local_audit_repository.h"

namespace vt {

Future<QList<AuditEntry>> LocalAuditRepository::list(QString, std::optional<QDateTime>, std::optional<QString>, int) {
  return Future<QList<AuditEntry>>::value({});
}

Future<AuditVerification> LocalAuditRepository::verify(QString) {
  return Future<AuditVerification>::value(AuditVerification{.ok = true, .checkedCount = 0});
}

}  // namespace vt
