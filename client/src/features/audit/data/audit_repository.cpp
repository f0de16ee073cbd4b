#include "features/audit/data/audit_repository.h"

#include "features/audit/data/local_audit_repository.h"
#include "features/audit/data/supabase_audit_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<AuditRepository>> auditRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<AuditRepository> {
      if (ref.watch(backendProvider) == Backend::local) return std::make_shared<LocalAuditRepository>();
      return std::make_shared<SupabaseAuditRepository>(ref.watch(supabaseClientProvider));
    },
    {.name = "auditRepositoryProvider", .keepAlive = true});

}  // namespace vt
