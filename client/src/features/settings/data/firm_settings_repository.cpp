#include "features/settings/data/firm_settings_repository.h"

#include "features/auth/domain/firm_scope.h"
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
    [](Ref& ref) {
      return firmScoped<std::optional<QString>>(ref, std::optional<QString>(), [&ref](const QString& firmId) {
        return ref.watch(firmSettingsRepositoryProvider)->watchOfficeCompany(firmId);
      });
    },
    {.name = "officeCompanyIdProvider", .keepAlive = true});

const StreamProvider<bool> firmIsOfficeProvider(
    [](Ref& ref) {
      return firmScoped<bool>(ref, false, [&ref](const QString& firmId) {
        return ref.watch(firmSettingsRepositoryProvider)->watchIsOffice(firmId);
      });
    },
    {.name = "firmIsOfficeProvider", .keepAlive = true});

const StreamProvider<QString> firmNameProvider(
    [](Ref& ref) {
      return firmScoped<QString>(ref, QString(), [&ref](const QString& firmId) {
        return ref.watch(firmSettingsRepositoryProvider)->watchName(firmId);
      });
    },
    {.name = "firmNameProvider", .keepAlive = true});

}  // namespace vt
