#include "features/pos/data/pos_checkout_service.h"

#include "features/fiscal/data/first_list.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/domain/invoice_posting.h"
#include "features/items/data/items_repository.h"
#include "features/items/data/stock_apply.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/pos/data/pos_numbers.h"
#include "platform/async/async_errors.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"

namespace vt::pos {

namespace {

QString failureText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const FiscalException& error) {
    return error.error();
  } catch (...) {
    return errorMessage(std::current_exception());
  }
}

}  // namespace

Future<bool> hasDevice(ProviderContainer& read, QString companyId) {
  Future<QList<FiscalDevice>> reading = firstOf(read.read(fiscalDevicesRepositoryProvider)->watch(companyId));
  const QList<FiscalDevice> devices = co_await reading;
  co_return std::any_of(devices.begin(), devices.end(), [](const FiscalDevice& device) { return device.isActive(); });
}

Future<Partner> walkIn(ProviderContainer& read, QString companyId) {
  auto partners = read.read(partnersRepositoryProvider);
  Future<QList<Partner>> reading = firstOf(partners->watch(companyId));
  const QList<Partner> list = co_await reading;
  for (const Partner& partner : list)
    if (partner.name == pos_checkout::walkInName) co_return partner;
  const Partner made = pos_checkout::walkInFor(companyId);
  Future<void> writing = partners->upsert(made);
  co_await writing;
  co_return made;
}

Future<PosSale> refund(ProviderContainer& read, Company company, QString method, pos_checkout::Quantities quantities,
                       Invoice sale) {
  const QDateTime now = QDateTime::currentDateTime();
  auto invoices = read.read(invoicesRepositoryProvider);
  Future<QList<Invoice>> reading = firstOf(invoices->watch(company.id));
  const QList<Invoice> all = co_await reading;
  const pos_checkout::Quantities returnable = pos_checkout::returnable(sale, all);
  for (auto it = quantities.cbegin(); it != quantities.cend(); ++it) {
    if (it.value() > returnable.value(it.key(), 0.0) + 0.000000001) throw PosReturnRefused("more than was sold");
  }
  if (pos_checkout::returnInvoiceFor(now, QString(), quantities, sale).lines.empty())
    throw PosReturnRefused("nothing to return");
  // The mapping first: when it cannot be read nothing is written. Listened to
  // meanwhile, so that it is read even when no screen watches it.
  const Subscription holdingMapping = read.listen(accountMappingProvider, {});
  Future<AccountMapping> mapping = read.readFuture(accountMappingProvider);
  const AccountMapping map = co_await mapping;

  QList<Invoice> sales;
  for (const Invoice& invoice : all)
    if (invoice.kind == InvoiceKind::sale) sales.append(invoice);
  Future<QString> numbering = read.read(posNumbersProvider)->next(company.id, sales, now, QStringLiteral("KTH"));
  const QString number = co_await numbering;

  Invoice back = pos_checkout::returnInvoiceFor(now, number, quantities, sale);
  const Payment payment{.id = newId(),
                        .date = now.date(),
                        .amount = cents(back.net() + back.vat()),
                        .method = method,
                        .reference = QStringLiteral("POS")};
  back.payments = {payment};
  back.status = InvoiceStatus::paid;
  Future<void> saving = invoices->upsert(back);
  co_await saving;

  auto journal = read.read(journalRepositoryProvider);
  if (const std::optional<JournalEntry> entry = posting::forInvoice(back, map)) {
    Future<void> posting = journal->upsert(*entry);
    co_await posting;
  }
  Future<void> paying = journal->upsert(posting::forPayment(back, payment, map));
  co_await paying;

  StockChange change;
  for (const InvoiceLine& line : back.lines)
    if (line.itemId) change.add(*line.itemId, -line.quantity);
  Future<void> restocking = applyStockChange(read.read(itemsRepositoryProvider), company.id, change);
  co_await restocking;

  PosSale result{.invoice = back};
  Future<bool> checking = hasDevice(read, company.id);
  if (co_await checking) {
    std::exception_ptr failure;
    try {
      Future<QString> fiscalizing = read.read(fiscalServiceProvider)->refund(back, sale, method);
      result.couponId = co_await fiscalizing;
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) result.fiscalError = failureText(failure);
  }
  co_return result;
}

}  // namespace vt::pos
