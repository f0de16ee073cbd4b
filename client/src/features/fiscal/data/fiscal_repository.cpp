/*
 * Chooses the fiscal service that belongs to the current backend; any backend other than the
 * hosted one gets the local service.
 */
#include "features/fiscal/data/fiscal_repository.h"

#include "features/fiscal/data/local_fiscal_service.h"
#include "features/fiscal/data/supabase_fiscal_service.h"
#include "features/fiscal/domain/atk_units.h"
#include "platform/data/backend.h"
#include "platform/data/hosted_client.h"

namespace vt {

const Provider<std::shared_ptr<FiscalService>> fiscalServiceProvider(
    [](Ref& ref) -> std::shared_ptr<FiscalService> {
      if (ref.watch(backendProvider) == Backend::supabase)
        return std::make_shared<SupabaseFiscalService>(ref.watch(supabaseClientProvider));
      // The local service writes into the same repositories that the device and coupon streams
      // watch, not into private copies.
      return std::make_shared<LocalFiscalService>(ref.watch(fiscalDevicesRepositoryProvider),
                                                  ref.watch(fiscalCouponsRepositoryProvider), &AtkUnits::codeFor);
    },
    {.name = "fiscalServiceProvider", .keepAlive = true});

}  // namespace vt
