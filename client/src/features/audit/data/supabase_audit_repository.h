/*
 * Declares the hosted implementation of AuditRepository, which shares its HostedData client with
 * other owners and offers a token for its own lifetime.
 */
#pragma once

#include <memory>

#include "features/audit/data/audit_repository.h"
#include "platform/async/lifetime.h"
#include "platform/data/hosted_data.h"

namespace vt {

// The hosted "audit_log" and its procedure "audit_verify".
class SupabaseAuditRepository : public AuditRepository {
 public:
  explicit SupabaseAuditRepository(std::shared_ptr<HostedData> client);

  Future<QList<AuditEntry>> list(QString companyId, std::optional<QDateTime> from, std::optional<QString> table,
                                 int limit = 300) override;
  Future<AuditVerification> verify(QString companyId) override;

  // The pointer is weak, so holding it does not keep anything alive.
  std::weak_ptr<const void> lifetimeToken() const { return lifetime_.token(); }

 private:
  std::shared_ptr<HostedData> client_;
  // Declared last, so it is destroyed first, before client_ is released.
  Lifetime lifetime_;
};

}  // namespace vt
