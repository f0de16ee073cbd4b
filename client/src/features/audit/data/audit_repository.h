#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "features/audit/domain/audit_entry.h"
#include "platform/async/future.h"
#include "platform/state/provider.h"

namespace vt {

// A company's audit log, read only: the backend writes it on every change
// of a company's rows and chains its rows by hashes.
class AuditRepository {
 public:
  virtual ~AuditRepository() = default;

  // The company's log rows, newest first, at most `limit`: those at or after
  // `from` when given, of `table` when given. A row that cannot be read
  // fails the whole list.
  virtual Future<QList<AuditEntry>> list(QString companyId, std::optional<QDateTime> from,
                                         std::optional<QString> table, int limit = 300) = 0;
  // The backend's walk of the company's hash chain.
  virtual Future<AuditVerification> verify(QString companyId) = 0;
};

// The hosted log, or on the local backend one that has no rows; lives as
// long as the container.
extern const Provider<std::shared_ptr<AuditRepository>> auditRepositoryProvider;

}  // namespace vt
