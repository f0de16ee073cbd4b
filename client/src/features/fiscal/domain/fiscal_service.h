#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/data/json.h"

namespace vt {

// A fiscal call that the server or the tax office refused. Its text is the
// refusal's own words, without any prefix.
class FiscalException : public std::runtime_error {
 public:
  explicit FiscalException(const QString& error) : std::runtime_error(error.toStdString()), error_(error) {}
  const QString& error() const { return error_; }

 private:
  QString error_;
};

// What registering a till takes. A till whose key and certificate are
// imported gives both PEM texts; one whose key is to be generated gives
// neither.
struct FiscalOnboarding {
  QString companyId{};
  // "test" or "prod".
  QString environment = QStringLiteral("test");
  int branchId = 1;
  int posId = 1;
  QString operatorId{};
  QString location{};
  QString fiscalizationNo{};
  std::optional<qint64> applicationId{};
  std::optional<QString> certificatePem{};
  std::optional<QString> privateKeyPem{};
};

// The one door to the tax office's fiscalisation system: registers tills and
// issues, cancels, returns, resends and verifies coupons. Operations that
// issue a coupon answer the coupon row's identifier.
class FiscalService {
 public:
  virtual ~FiscalService() = default;
  virtual Future<void> onboard(FiscalOnboarding onboarding) = 0;
  virtual Future<QString> fiscalize(Invoice invoice, QString paymentType,
                                    std::optional<QList<FiscalPayment>> payments = std::nullopt) = 0;
  virtual Future<QString> cancel(Invoice invoice, QString reason) = 0;
  virtual Future<QString> refund(Invoice returnInvoice, Invoice saleInvoice, QString paymentType) = 0;
  virtual Future<Json> retry(FiscalCoupon coupon) = 0;
  // The tax office's record of the coupon.
  virtual Future<Json> verifyAtAtk(FiscalCoupon coupon) = 0;
};

// The fiscal payment type number of a payment type text: "card" 2,
// "voucher" 3, "cheque" 4, "bank" and "other" 6, anything else 1.
int fiscalPaymentTypeOf(const QString& paymentType);

}  // namespace vt
