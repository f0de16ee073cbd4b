/*
 * Supplies coupons to the rest of the program in three layers: a repository, a live list for the
 * selected company, and a per-invoice view filtered from that list. The per-invoice view opens no
 * query of its own, so it can only show coupons of the selected company.
 */
#include "features/fiscal/data/fiscal_repository.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/data/fiscal_coupon_codec.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<FiscalCoupon>>> fiscalCouponsRepositoryProvider =
    entityRepositoryProvider<FiscalCoupon, FiscalCouponCodec>("fiscalCouponsRepositoryProvider",
                                                              demoRows(&DemoSeed::fiscalCoupons));

const StreamProvider<QList<FiscalCoupon>> fiscalCouponsStreamProvider(
    [](Ref& ref) -> Stream<QList<FiscalCoupon>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // Without a company the repository is not touched at all.
      if (!companyId) return Stream<QList<FiscalCoupon>>::value({});
      return ref.watch(fiscalCouponsRepositoryProvider)->watch(*companyId);
    },
    {.name = "fiscalCouponsStreamProvider", .keepAlive = true});

const Family<Provider<QList<FiscalCoupon>>, QString> invoiceCouponsProvider([](const QString& invoiceId) {
  return Provider<QList<FiscalCoupon>>(
      [invoiceId](Ref& ref) -> QList<FiscalCoupon> {
        const auto coupons = ref.watch(fiscalCouponsStreamProvider);
        QList<FiscalCoupon> mine;
        if (const QList<FiscalCoupon>* list = coupons.valueOrNull()) {
          // A coupon without an invoice holds an empty optional, which equals no id, so it is left
          // out.
          for (const FiscalCoupon& coupon : *list)
            if (coupon.invoiceId == invoiceId) mine.append(coupon);
        }
        // A stable sort keeps coupons with the same issue time in the order the list gave them.
        std::stable_sort(mine.begin(), mine.end(),
                         [](const FiscalCoupon& a, const FiscalCoupon& b) { return a.issuedAt < b.issuedAt; });
        return mine;
      },
      {.name = "invoiceCouponsProvider(" + invoiceId.toStdString() + ")"});
});

}  // namespace vt
