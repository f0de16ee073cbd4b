#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "features/fiscal/domain/fiscal_service.h"
#include "platform/data/entity_repository.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// Tills and coupons of every company: hosted over "fiscal_devices" and
// "fiscal_coupons" (only the server's functions write them there), or in
// memory on the local backend, starting from the demonstration till and
// coupon.
extern const Provider<std::shared_ptr<EntityRepository<FiscalDevice>>> fiscalDevicesRepositoryProvider;
extern const Provider<std::shared_ptr<EntityRepository<FiscalCoupon>>> fiscalCouponsRepositoryProvider;

// The selected company's tills and coupons; one empty list without a
// selected company.
extern const StreamProvider<QList<FiscalDevice>> fiscalDevicesStreamProvider;
extern const StreamProvider<QList<FiscalCoupon>> fiscalCouponsStreamProvider;

// The first till of the latest devices list; none before a list has come.
extern const Provider<std::optional<FiscalDevice>> fiscalDeviceProvider;

// The coupons of one invoice in the latest coupons list, oldest first.
extern const Family<Provider<QList<FiscalCoupon>>, QString> invoiceCouponsProvider;

// The backend's fiscal service: server functions on the hosted backend, the
// local service over the two repositories otherwise.
extern const Provider<std::shared_ptr<FiscalService>> fiscalServiceProvider;

}  // namespace vt
