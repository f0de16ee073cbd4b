/*
 * Imitates the fiscal service without a server, writing demonstration devices and coupons straight
 * into the two repositories. Sales, cancellations and refunds all end in issue(), which takes the
 * amounts from the invoice, numbers the coupon from one shared counter and stores it as already
 * fiscalized. Retrying and verifying answer from the coupon they are given and store nothing.
 */
#include "features/fiscal/data/local_fiscal_service.h"

#include <cmath>

#include "platform/async/first_value.h"
#include "platform/utils/id.h"

namespace vt {

LocalFiscalService::LocalFiscalService(std::shared_ptr<EntityRepository<FiscalDevice>> devices,
                                       std::shared_ptr<EntityRepository<FiscalCoupon>> coupons,
                                       UnitCodeOf unitCodeOf)
    : devices_(std::move(devices)), coupons_(std::move(coupons)), unitCodeOf_(std::move(unitCodeOf)) {}

// The id is derived from the company, so company "c1" has the device "fd-c1" and onboarding it
// again replaces that device instead of adding a second one.
Future<void> LocalFiscalService::onboard(FiscalOnboarding onboarding) {
  const FiscalDevice device{
      .id = QStringLiteral("fd-") + onboarding.companyId,
      .companyId = onboarding.companyId,
      .environment = onboarding.environment,
      .businessId = kDemoBusinessId,
      .branchId = onboarding.branchId,
      .posId = onboarding.posId,
      .applicationId = onboarding.applicationId.value_or(1234),
      .operatorId = onboarding.operatorId,
      .location = onboarding.location,
      .fiscalizationNo = onboarding.fiscalizationNo,
      .certificatePem = QStringLiteral("-----BEGIN CERTIFICATE-----\nDEMO\n-----END CERTIFICATE-----\n"),
      .status = QStringLiteral("active"),
      .lastCouponId = 0};
  // Remembered before the write is started, so a coupon issued in the meantime already finds the
  // device.
  registered_.insert(device.companyId, device);
  return devices_->upsert(device);
}

Future<QString> LocalFiscalService::fiscalize(Invoice invoice, QString paymentType,
                                              std::optional<QList<FiscalPayment>> payments) {
  return issue(std::move(invoice), QStringLiteral("sale"), std::move(paymentType), std::move(payments), 0);
}

Future<QString> LocalFiscalService::cancel(Invoice invoice, QString) {
  // Reference number 0 means the cancelled sale is linked through the invoice id alone.
  return issue(std::move(invoice), QStringLiteral("cancel"), QStringLiteral("cash"), std::nullopt, 0);
}

Future<QString> LocalFiscalService::refund(Invoice returnInvoice, Invoice saleInvoice, QString paymentType) {
  // Takes the first list the stream delivers as a snapshot; coupons added later are not
  // considered.
  Future<QList<FiscalCoupon>> reading = firstValue(coupons_->watch(returnInvoice.companyId));
  const QList<FiscalCoupon> coupons = co_await reading;
  qint64 referenceNo = 0;
  for (const FiscalCoupon& coupon : coupons) {
    // Cancellations are skipped because they carry the same invoice id as the sale. The first
    // remaining match wins, and without one the refund is still issued, with reference 0.
    if (coupon.invoiceId == saleInvoice.id && !coupon.isCancel()) {
      referenceNo = coupon.couponId;
      break;
    }
  }
  // Return lines may come with negative quantities; the coupon is computed from the positive
  // amount, so -2 becomes 2.
  for (InvoiceLine& line : returnInvoice.lines) line.quantity = std::fabs(line.quantity);
  Future<QString> issuing = issue(std::move(returnInvoice), QStringLiteral("return"), std::move(paymentType),
                                  std::nullopt, referenceNo);
  co_return co_await issuing;
}

Future<Json> LocalFiscalService::retry(FiscalCoupon coupon) {
  // The "coupon_id" here is the row id, not the running number that verifyAtAtk() returns as
  // "CouponID".
  return Future<Json>::value(Json{{"ok", true}, {"coupon_id", coupon.id.toStdString()}});
}

Future<Json> LocalFiscalService::verifyAtAtk(FiscalCoupon coupon) {
  return Future<Json>::value(Json{{"BusinessName", "Demo"},
                                  {"CouponID", coupon.couponId},
                                  {"Total", coupon.total},
                                  {"TotalTax", coupon.totalTax},
                                  {"Time", coupon.issuedAt.toSecsSinceEpoch()}});
}

Future<QString> LocalFiscalService::issue(Invoice invoice, QString type, QString paymentType,
                                          std::optional<QList<FiscalPayment>> payments, qint64 referenceNo) {
  // The fallback builds the same id as onboard(), so a company that was not onboarded in this
  // session still gets a matching device id.
  const QString deviceId = registered_.contains(invoice.companyId) ? registered_.value(invoice.companyId).id
                                                                   : QStringLiteral("fd-") + invoice.companyId;
  // Taken before the write, so a failed write leaves a gap in the numbers instead of using one
  // twice.
  const qint64 number = ++counter_;
  FiscalCoupon coupon = couponAmounts(invoice, paymentType, payments, unitCodeOf_);
  coupon.id = newId();
  coupon.companyId = invoice.companyId;
  coupon.deviceId = deviceId;
  coupon.invoiceId = invoice.id;
  coupon.couponId = number;
  // The numbers below all follow from the counter: 1001 gives daily number 1, verification
  // "DEMO000000001001" and transaction "101001".
  coupon.dailyNo = number - 1000;
  coupon.type = type;
  coupon.referenceNo = referenceNo;
  coupon.verificationNo = QStringLiteral("DEMO%1").arg(number, 12, 10, QLatin1Char('0'));
  coupon.issuedAt = QDateTime::currentDateTime();
  coupon.qrCode = QString::fromLatin1(
                      QStringLiteral("demo-%1-%2").arg(invoice.number).arg(coupon.total).toUtf8().toBase64()) +
                  QStringLiteral("|DEMO");
  coupon.transactionNo = QString::number(number + 100000);
  coupon.status = QStringLiteral("fiscalized");
  Future<void> writing = coupons_->upsert(coupon);
  // The id is returned only after the coupon is stored, so a caller can look it up straight away.
  co_await writing;
  co_return coupon.id;
}

}  // namespace vt
