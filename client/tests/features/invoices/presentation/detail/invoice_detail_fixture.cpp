/*
 * Opens the invoice page for a test over in-memory repositories and returns once its action menu
 * exists. A repeated call drops the earlier page and subscriptions, then builds new ones over
 * fresh data.
 */
#include "features/invoices/presentation/detail/invoice_detail_fixture.h"

namespace vt {

void InvoiceDetailScreenTest::open(const Invoice& invoice, const QList<FiscalCoupon>& coupons) {
  // The page was given references to the container and the router, so it has to go before `start`
  // sets up the next ones.
  screen.reset();
  keep.clear();
  invoices = std::make_shared<Invoices>(std::make_shared<InvoiceCodec>(), QList<Invoice>{invoice});
  // The stock of 5 is the figure to compare with the quantity passed to `draftSale`, whose line
  // uses this same item.
  const Item flour{.id = "flour", .companyId = "c1", .name = "Miell", .tracksStock = true, .stock = 5};
  const FiscalDevice till{.id = "fd-1", .companyId = "c1", .operatorId = "Arben", .status = "active"};
  // The casts to the base type give each override the pointer type its provider holds.
  start({company("c1", "Alfa")},
        {invoicesRepositoryProvider.overrideWithValue(std::static_pointer_cast<InvoicesRepository>(invoices)),
         itemsRepositoryProvider.overrideWithValue(std::shared_ptr<ItemsRepository>(
             std::make_shared<LocalItemsRepository>(std::make_shared<ItemCodec>(), QList<Item>{flour}))),
         fiscalDevicesRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FiscalDevice>>(
             std::make_shared<LocalEntityRepository<FiscalDevice>>(std::make_shared<FiscalDeviceCodec>(),
                                                                   QList<FiscalDevice>{till}))),
         fiscalCouponsRepositoryProvider.overrideWithValue(std::shared_ptr<EntityRepository<FiscalCoupon>>(
             std::make_shared<LocalEntityRepository<FiscalCoupon>>(std::make_shared<FiscalCouponCodec>(),
                                                                   coupons)))});
  router->go(QStringLiteral("/sales/") + invoice.id);
  screen = std::make_unique<InvoiceDetailScreen>(*container, *router, invoice.kind, invoice.id);
  screen->resize(1100, 900);
  screen->show();
  // The subscriptions have to be stored, as they are meant to outlive this call.
  keep.push_back(container->listen(itemsStreamProvider, {}));
  keep.push_back(container->listen(journalStreamProvider, {}));
  keep.push_back(container->listen(accountMappingProvider, {}));
  keep.push_back(container->listen(fiscalCouponsStreamProvider, {}));
  // The actions are made together, the menu always among them.
  settleUntil([&] { return screen->findChild<QToolButton*>("invoiceMenu") != nullptr; });
}

}  // namespace vt
