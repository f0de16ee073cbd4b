/*
 * Supplies fiscal devices as a repository, a live list for the selected company and a single
 * current device. Each layer watches the one below, so a change of company passes through the list
 * to the single device.
 */
#include "features/fiscal/data/fiscal_repository.h"

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/data/fiscal_device_codec.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<FiscalDevice>>> fiscalDevicesRepositoryProvider =
    entityRepositoryProvider<FiscalDevice, FiscalDeviceCodec>("fiscalDevicesRepositoryProvider",
                                                              demoRows(&DemoSeed::fiscalDevices));

const StreamProvider<QList<FiscalDevice>> fiscalDevicesStreamProvider(
    [](Ref& ref) -> Stream<QList<FiscalDevice>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<FiscalDevice>>::value({});
      return ref.watch(fiscalDevicesRepositoryProvider)->watch(*companyId);
    },
    {.name = "fiscalDevicesStreamProvider", .keepAlive = true});

const Provider<std::optional<FiscalDevice>> fiscalDeviceProvider(
    [](Ref& ref) -> std::optional<FiscalDevice> {
      const auto devices = ref.watch(fiscalDevicesStreamProvider);
      const QList<FiscalDevice>* list = devices.valueOrNull();
      // Covers both a list that has not arrived and one that arrived empty; callers cannot tell
      // the two apart.
      if (!list || list->isEmpty()) return std::nullopt;
      // No sorting happens here, so which device comes first is decided by the repository's order.
      return list->first();
    },
    {.name = "fiscalDeviceProvider", .keepAlive = true});

}  // namespace vt
