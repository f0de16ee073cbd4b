/*
 * Provides the one authentication repository the application shares, local or hosted depending on
 * the configured backend.
 */
#include "features/auth/data/auth_repository.h"

#include "features/auth/data/local_auth_repository.h"
#include "features/auth/data/supabase_auth_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<AuthRepository> {
      std::shared_ptr<AuthRepository> repository;
      // Watched, so a change of backend builds a new repository.
      if (ref.watch(backendProvider) == Backend::local) {
        repository = std::make_shared<LocalAuthRepository>();
      } else {
        std::shared_ptr<HostedClient> client = ref.watch(supabaseClientProvider);
        repository = std::make_shared<SupabaseAuthRepository>(client, client);
      }
      // The callback holds its own reference, so the repository still exists when it is disposed
      // of.
      ref.onDispose([repository] { repository->dispose(); });
      return repository;
    },
    {.name = "authRepositoryProvider", .keepAlive = true});

}  // namespace vt
