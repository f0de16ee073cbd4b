#include "features/settings/data/banks_repository.h"

#include "features/auth/domain/firm_scope.h"
#include "features/settings/data/local_banks_repository.h"
#include "features/settings/data/supabase_banks_repository.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const QStringList& defaultBanks() {
  static const QStringList banks{
      QStringLiteral("Banka Ekonomike"),
      QStringLiteral("Banka Kombëtare Tregtare (BKT)"),
      QStringLiteral("Banka për Biznes (BPB)"),
      QStringLiteral("Credins Bank Kosovë"),
      QStringLiteral("IS Bank"),
      QStringLiteral("NLB Banka"),
      QStringLiteral("PriBank"),
      QStringLiteral("ProCredit Bank"),
      QStringLiteral("Raiffeisen Bank Kosovo"),
      QStringLiteral("TEB Bank"),
      QStringLiteral("Ziraat Bank"),
  };
  return banks;
}

const Provider<std::shared_ptr<BanksRepository>> banksRepositoryProvider(
    [](Ref& ref) -> std::shared_ptr<BanksRepository> {
      if (ref.watch(backendProvider) == Backend::local) return std::make_shared<LocalBanksRepository>();
      return std::make_shared<SupabaseBanksRepository>(ref.watch(supabaseClientProvider));
    },
    {.name = "banksRepositoryProvider", .keepAlive = true});

const StreamProvider<QStringList> firmBanksProvider(
    [](Ref& ref) {
      return firmScoped<QStringList>(ref, defaultBanks(), [&ref](const QString& firmId) {
        return ref.watch(banksRepositoryProvider)->watch(firmId);
      });
    },
    {.name = "firmBanksProvider", .keepAlive = true});

}  // namespace vt
