#include "features/fiscal/data/fiscal_repository.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/data/fiscal_coupon_codec.h"
#include "features/fiscal/data/fiscal_device_codec.h"
#include "features/fiscal/data/local_fiscal_service.h"
#include "features/fiscal/data/supabase_fiscal_service.h"
#include "features/fiscal/domain/atk_units.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<FiscalDevice>>> fiscalDevicesRepositoryProvider =
    entityRepositoryProvider<FiscalDevice, FiscalDeviceCodec>("fiscalDevicesRepositoryProvider",
                                                              demoRows(&DemoSeed::fiscalDevices));

const Provider<std::shared_ptr<EntityRepository<FiscalCoupon>>> fiscalCouponsRepositoryProvider =
    entityRepositoryProvider<FiscalCoupon, FiscalCouponCodec>("fiscalCouponsRepositoryProvider",
                                                              demoRows(&DemoSeed::fiscalCoupons));

const StreamProvider<QList<FiscalDevice>> fiscalDevicesStreamProvider(
    [](Ref& ref) -> Stream<QList<FiscalDevice>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<FiscalDevice>>::value({});
      return ref.watch(fiscalDevicesRepositoryProvider)->watch(*companyId);
    },
    {.name = "fiscalDevicesStreamProvider", .keepAlive = true});

const StreamProvider<QList<FiscalCoupon>> fiscalCouponsStreamProvider(
    [](Ref& ref) -> Stream<QList<FiscalCoupon>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<FiscalCoupon>>::value({});
      return ref.watch(fiscalCouponsRepositoryProvider)->watch(*companyId);
    },
    {.name = "fiscalCouponsStreamProvider", .keepAlive = true});

const Provider<std::optional<FiscalDevice>> fiscalDeviceProvider(
    [](Ref& ref) -> std::optional<FiscalDevice> {
      const auto devices = ref.watch(fiscalDevicesStreamProvider);
      const QList<FiscalDevice>* list = devices.valueOrNull();
      if (!list || list->isEmpty()) return std::nullopt;
      return list->first();
    },
    {.name = "fiscalDeviceProvider", .keepAlive = true});

const Family<Provider<QList<FiscalCoupon>>, QString> invoiceCouponsProvider([](const QString& invoiceId) {
  return Provider<QList<FiscalCoupon>>(
      [invoiceId](Ref& ref) -> QList<FiscalCoupon> {
        const auto coupons = ref.watch(fiscalCouponsStreamProvider);
        QList<FiscalCoupon> mine;
        if (const QList<FiscalCoupon>* list = coupons.valueOrNull()) {
          for (const FiscalCoupon& coupon : *list)
            if (coupon.invoiceId == invoiceId) mine.append(coupon);
        }
        std::stable_sort(mine.begin(), mine.end(),
                         [](const FiscalCoupon& a, const FiscalCoupon& b) { return a.issuedAt < b.issuedAt; });
        return mine;
      },
      {.name = "invoiceCouponsProvider(" + invoiceId.toStdString() + ")"});
});

const Provider<std::shared_ptr<FiscalService>> fiscalServiceProvider(
    [](Ref& ref) -> std::shared_ptr<FiscalService> {
      if (ref.watch(backendProvider) == Backend::supabase)
        return std::make_shared<SupabaseFiscalService>(ref.watch(supabaseClientProvider));
      return std::make_shared<LocalFiscalService>(ref.watch(fiscalDevicesRepositoryProvider),
                                                  ref.watch(fiscalCouponsRepositoryProvider), &AtkUnits::codeFor);
    },
    {.name = "fiscalServiceProvider", .keepAlive = true});

}  // namespace vt
