/*
 * Defines the provider that ties the AuditRepository interface to its two implementations, the
 * local one and the hosted one, through the shared backendRepositoryProvider.
 */
#include "features/audit/data/audit_repository.h"

#include "features/audit/data/local_audit_repository.h"
#include "features/audit/data/supabase_audit_repository.h"
#include "platform/data/backend_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<AuditRepository>> auditRepositoryProvider =
    backendRepositoryProvider<AuditRepository, LocalAuditRepository,
                              SupabaseAuditRepository>("auditRepositoryProvider");

}  // namespace vt
