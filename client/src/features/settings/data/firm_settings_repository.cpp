#include "features/settings/data/firm_settings_repository.h"

#include "features/auth/domain/current_user.h"
#include "features/settings/data/local_firm_settings_repository.h"
#include "features/settings/data/supabase_firm_settings_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<FirmSettingsRepository>> firmSettingsRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<FirmSettingsRepository> {
      if (ref.watch(backendProvider) == Backend::local) return std::make_shared<LocalFirmSettingsRepository>();
      return std::make_shared<SupabaseFirmSettingsRepository>(ref.watch(supabaseClientProvider));
    },
    {.name = "firmSettingsRepositoryProvider", .keepAlive = true});

const StreamProvider<std::optional<QString>> officeCompanyIdProvider(
    [](Ref& ref) -> Stream<std::optional<QString>> {
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      if (!user || !user->teamId) return Stream<std::optional<QString>>::value(std::nullopt);
      return ref.watch(firmSettingsRepositoryProvider)->watchOfficeCompany(*user->teamId);
    },
    {.name = "officeCompanyIdProvider", .keepAlive = true});

const StreamProvider<bool> firmIsOfficeProvider(
    [](Ref& ref) -> Stream<bool> {
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      if (!user || !user->teamId) return Stream<bool>::value(false);
      return ref.watch(firmSettingsRepositoryProvider)->watchIsOffice(*user->teamId);
    },
    {.name = "firmIsOfficeProvider", .keepAlive = true});

const StreamProvider<QString> firmNameProvider(
    [](Ref& ref) -> Stream<QString> {
      const std::optional<AppUser> user = ref.watch(currentUserProvider);
      if (!user || !user->teamId) return Stream<QString>::value(QString());
      return ref.watch(firmSettingsRepositoryProvider)->watchName(*user->teamId);
    },
    {.name = "firmNameProvider", .keepAlive = true});

}  // namespace vt
