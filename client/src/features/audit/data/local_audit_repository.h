#pragma once

#include "features/audit/data/audit_repository.h"

namespace vt {

// The local backend keeps no audit log: nothing is listed and the chain,
// having no rows, is intact.
class LocalAuditRepository : public AuditRepository {
 public:
  Future<QList<AuditEntry>> list(QString companyId, std::optional<QDateTime> from, std::optional<QString> table,
                                 int limit = 300) override;
  Future<AuditVerification> verify(QString companyId) override;
};

}  // namespace vt
