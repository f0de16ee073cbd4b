#pragma once

#include <memory>

#include "features/fiscal/domain/fiscal_service.h"
#include "platform/data/hosted_data.h"

namespace vt {

// The hosted backend's fiscal service: the server functions "fiscal-onboard"
// and "fiscalize", which sign, number and store the coupons. Coupon rows
// reach the client through the coupons stream; the answers give only the
// identifier.
class SupabaseFiscalService : public FiscalService {
 public:
  explicit SupabaseFiscalService(std::shared_ptr<HostedData> client);

  Future<void> onboard(FiscalOnboarding onboarding) override;
  Future<QString> fiscalize(Invoice invoice, QString paymentType,
                            std::optional<QList<FiscalPayment>> payments = std::nullopt) override;
  Future<QString> cancel(Invoice invoice, QString reason) override;
  Future<QString> refund(Invoice returnInvoice, Invoice saleInvoice, QString paymentType) override;
  Future<Json> retry(FiscalCoupon coupon) override;
  Future<Json> verifyAtAtk(FiscalCoupon coupon) override;

 private:
  Future<Json> call(QString name, Json body);
  Future<QString> callForCoupon(Json body);

  std::shared_ptr<HostedData> client_;
};

// The request bodies, keys in the order the server functions read them.
Json onboardBody(const FiscalOnboarding& onboarding);
Json saleBody(const QString& invoiceId, const QString& paymentType,
              const std::optional<QList<FiscalPayment>>& payments);

// The answer of a server function by the fiscal failure rule: the reply of a
// status below 400 passes unless "ok" is false, or it carries an "error" text
// with neither "ok" true nor a "coupon_id". A refused one throws
// FiscalException with that "error" text, or "HTTP <status>" without one.
// `reply` may be an object, a JSON text (which must hold an object) or
// anything else, which counts as an empty object.
Json fiscalReplyOf(int status, const Json& reply);

// The FiscalException of a call that failed at the HTTP level: the "error"
// of an object, a plain text as it stands, "HTTP <status>" without details.
FiscalException fiscalFailureOf(int status, const Json& details);

}  // namespace vt
