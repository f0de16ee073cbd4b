/*
 * Chooses the forms repository for the backend in use and streams the forms of the signed-in
 * user's firm from it.
 */
#include "features/reports/data/statement_forms_repository.h"

#include "features/auth/domain/current_user.h"
#include "features/reports/data/local_statement_forms_repository.h"
#include "features/reports/data/supabase_statement_forms_repository.h"
#include "platform/data/backend_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<StatementFormsRepository>> statementFormsRepositoryProvider =
    backendRepositoryProvider<StatementFormsRepository, LocalStatementFormsRepository,
                              SupabaseStatementFormsRepository>("statementFormsRepositoryProvider");

const StreamProvider<QList<StatementForm>> statementFormsProvider(
    [](Ref& ref) -> Stream<QList<StatementForm>> {
      // Watching the user runs this again when the user changes, so the forms follow the new
      // user's firm.
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      // An empty team id counts as no firm, just like a missing one.
      if (!user || !user->teamId || user->teamId->isEmpty()) return Stream<QList<StatementForm>>::value({});
      return ref.watch(statementFormsRepositoryProvider)->watch();
    },
    {.name = "statementFormsProvider", .keepAlive = true});

}  // namespace vt
