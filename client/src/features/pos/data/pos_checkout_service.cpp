#include "features/pos/data/pos_checkout_service.h"

#include "platform/async/first_value.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/pos/data/pos_numbers.h"
#include "platform/async/async_errors.h"
#include "platform/utils/id.h"
#include <QUuid>
#include <tuple>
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

// Saves through the invoices controller, held alive meanwhile; a failed save
// fails with the controller's error.
Future<void> saveThroughController(ProviderContainer& read, Invoice invoice) {
  const Subscription holdingController = read.listen(invoicesControllerProvider, {});
  // The controller waits for the mapping; listened to meanwhile, so that it
  // is read even when no screen watches it.
  const Subscription holdingMapping = read.listen(accountMappingProvider, {});
  Future<bool> saving = read.notifier(invoicesControllerProvider).save(std::move(invoice));
  if (co_await saving) co_return;
  const AsyncValue<void>& state = read.read(invoicesControllerProvider);
  if (state.hasError()) std::rethrow_exception(state.error());
  throw std::runtime_error("the invoice was not saved");
}

// The fiscal service's answer, or why it failed; never throws.
Future<std::pair<std::optional<QString>, std::optional<QString>>> fiscalised(Future<QString> asking) {
  std::exception_ptr failure;
  try {
    const QString couponId = co_await asking;
    co_return std::make_pair(std::optional<QString>(couponId), std::optional<QString>());
  } catch (...) {
    failure = std::current_exception();
  }
  co_return std::make_pair(std::optional<QString>(), std::optional<QString>(failureText(failure)));
}

QList<Invoice> salesOf(const QList<Invoice>& invoices) {
  QList<Invoice> sales;
  for (const Invoice& invoice : invoices)
    if (invoice.kind == InvoiceKind::sale) sales.append(invoice);
  return sales;
}

}  // namespace

Future<bool> hasDevice(ProviderContainer& read, QString companyId) {
  Future<QList<FiscalDevice>> reading = firstValue(read.read(fiscalDevicesRepositoryProvider)->watch(companyId));
  const QList<FiscalDevice> devices = co_await reading;
  co_return std::any_of(devices.begin(), devices.end(), [](const FiscalDevice& device) { return device.isActive(); });
}

Future<Partner> walkIn(ProviderContainer& read, QString companyId) {
  auto partners = read.read(partnersRepositoryProvider);
  Future<QList<Partner>> reading = firstValue(partners->watch(companyId));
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
  Future<QList<Invoice>> reading = firstValue(read.read(invoicesRepositoryProvider)->watch(company.id));
  const QList<Invoice> all = co_await reading;
  const pos_checkout::Quantities returnable = pos_checkout::returnable(sale, all);
  for (auto it = quantities.cbegin(); it != quantities.cend(); ++it) {
    if (it.value() > returnable.value(it.key(), 0.0) + 0.000000001) throw PosReturnRefused("more than was sold");
  }
  if (pos_checkout::returnInvoiceFor(now, QString(), quantities, sale).lines.empty())
    throw PosReturnRefused("nothing to return");

  Future<QString> numbering = read.read(posNumbersProvider)->next(company.id, salesOf(all), now, QStringLiteral("KTH"));
  const QString number = co_await numbering;
  Invoice back = pos_checkout::returnInvoiceFor(now, number, quantities, sale);
  back.payments = {Payment{.id = newId(),
                           .date = now.date(),
                           .amount = cents(back.net() + back.vat()),
                           .method = method,
                           .reference = QStringLiteral("POS")}};
  back.status = InvoiceStatus::paid;
  Future<void> saving = saveThroughController(read, back);
  co_await saving;

  PosSale result{.invoice = back};
  Future<bool> checking = hasDevice(read, company.id);
  if (co_await checking) {
    Future<std::pair<std::optional<QString>, std::optional<QString>>> asking =
        fiscalised(read.read(fiscalServiceProvider)->refund(back, sale, method));
    const std::pair<std::optional<QString>, std::optional<QString>> told = co_await asking;
    std::tie(result.couponId, result.fiscalError) = told;
  }
  co_return result;
}

Future<PosSale> pay(ProviderContainer& read, QDateTime at, Company company, std::optional<Partner> customer,
                    QList<PosLine> lines, QString method, double, QString note, std::optional<QString> invoiceId) {
  Partner buyer;
  if (customer) {
    buyer = *customer;
  } else {
    Future<Partner> finding = walkIn(read, company.id);
    buyer = co_await finding;
  }
  Future<QList<Invoice>> reading = firstValue(read.read(invoicesRepositoryProvider)->watch(company.id));
  const QList<Invoice> all = co_await reading;
  Future<QString> numbering = read.read(posNumbersProvider)->next(company.id, salesOf(all), at, QStringLiteral("POS"));
  const QString number = co_await numbering;
  Invoice invoice = pos_checkout::invoiceFor(at, company, buyer, lines, note, number);
  if (invoiceId) invoice.id = *invoiceId;

  const PosPayMethod payMethod = posPayMethodOf(method);
  const QList<PosPayment> payments{PosPayment{.method = payMethod, .amount = invoice.gross()}};
  for (const PosPayment& payment : payments) {
    static const QUuid paymentSpace(QStringLiteral("0b7e2f4c-5a1d-4c8e-9f3b-6d2a1e8c7b54"));
    invoice.payments.push_back(Payment{.id = invoiceId ? QUuid::createUuidV5(paymentSpace, invoice.id + QString::number(
                                                                                 invoice.payments.size()))
                                                             .toString(QUuid::WithoutBraces)
                                                       : QUuid::createUuid().toString(QUuid::WithoutBraces),
                                       .date = at.date(),
                                       .amount = payment.amount,
                                       .method = keyOf(payment.method),
                                       .reference = QStringLiteral("POS")});
  }
  invoice.status = InvoiceStatus::paid;
  Future<void> saving = saveThroughController(read, invoice);
  co_await saving;

  PosSale result{.invoice = invoice};
  Future<bool> checking = hasDevice(read, company.id);
  if (co_await checking) {
    const PosTender tender{.lines = lines, .payments = payments};
    QList<FiscalPayment> fiscalPayments;
    for (const PosPayment& payment : payments)
      fiscalPayments.append(FiscalPayment{.type = fiscalCodeOf(payment.method), .amount = centsOf(payment.amount)});
    Future<std::pair<std::optional<QString>, std::optional<QString>>> asking = fiscalised(
        read.read(fiscalServiceProvider)->fiscalize(invoice, keyOf(tender.primary()), fiscalPayments));
    const std::pair<std::optional<QString>, std::optional<QString>> told = co_await asking;
    std::tie(result.couponId, result.fiscalError) = told;
  }
  co_return result;
}

Future<PosSale> finish(ProviderContainer& read, Company company, Invoice stored) {
  Future<void> saving = saveThroughController(read, stored);
  co_await saving;
  PosSale result{.invoice = stored};
  Future<bool> checking = hasDevice(read, company.id);
  if (!co_await checking) co_return result;
  Future<QList<FiscalCoupon>> couponsRead = firstValue(read.read(fiscalCouponsRepositoryProvider)->watch(company.id));
  for (const FiscalCoupon& coupon : co_await couponsRead)
    if (coupon.invoiceId == stored.id) co_return result;
  const QString method = stored.payments.empty() ? QStringLiteral("cash") : stored.payments.front().method;
  const PosPayMethod payMethod = posPayMethodOf(method);
  QList<FiscalPayment> fiscalPayments;
  for (const Payment& payment : stored.payments)
    fiscalPayments.append(
        FiscalPayment{.type = fiscalCodeOf(posPayMethodOf(payment.method)), .amount = centsOf(payment.amount)});
  Future<std::pair<std::optional<QString>, std::optional<QString>>> asking =
      fiscalised(read.read(fiscalServiceProvider)->fiscalize(stored, keyOf(payMethod), fiscalPayments));
  const std::pair<std::optional<QString>, std::optional<QString>> told = co_await asking;
  std::tie(result.couponId, result.fiscalError) = told;
  co_return result;
}

}  // namespace vt::pos
