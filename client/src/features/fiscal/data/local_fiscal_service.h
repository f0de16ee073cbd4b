#pragma once

#include <QHash>
#include <memory>

#include "features/fiscal/domain/coupon_builder.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "features/fiscal/domain/fiscal_service.h"
#include "platform/data/entity_repository.h"

namespace vt {

// The local backend's fiscal service: registers tills and writes fiscalized
// coupons into the in-memory tables by itself. One coupon counter, from 1000,
// for all companies, kept as long as the service lives.
class LocalFiscalService : public FiscalService {
 public:
  LocalFiscalService(std::shared_ptr<EntityRepository<FiscalDevice>> devices,
                     std::shared_ptr<EntityRepository<FiscalCoupon>> coupons, UnitCodeOf unitCodeOf);

  Future<void> onboard(FiscalOnboarding onboarding) override;
  Future<QString> fiscalize(Invoice invoice, QString paymentType,
                            std::optional<QList<FiscalPayment>> payments = std::nullopt) override;
  Future<QString> cancel(Invoice invoice, QString reason) override;
  Future<QString> refund(Invoice returnInvoice, Invoice saleInvoice, QString paymentType) override;
  // Its coupons are always fiscalized: nothing to send again.
  Future<Json> retry(FiscalCoupon coupon) override;
  Future<Json> verifyAtAtk(FiscalCoupon coupon) override;

 private:
  Future<QString> issue(Invoice invoice, QString type, QString paymentType,
                        std::optional<QList<FiscalPayment>> payments, qint64 referenceNo);

  std::shared_ptr<EntityRepository<FiscalDevice>> devices_;
  std::shared_ptr<EntityRepository<FiscalCoupon>> coupons_;
  UnitCodeOf unitCodeOf_;
  QHash<QString, FiscalDevice> registered_;
  qint64 counter_ = 1000;
};

// The sample NUI of tills registered on the local backend.
inline constexpr qint64 kDemoBusinessId = 810000001;

}  // namespace vt
