/*
 * Turns each fiscal operation into a JSON body, sends it to one of two server functions and judges
 * the answer by a single rule. Every operation goes through call(), which yields a reply that
 * passed fiscalReplyOf or throws. Those that issue a coupon add callForCoupon, which takes the
 * coupon's identifier out of that reply. Nothing but the shared client is kept between operations.
 */
#include "features/fiscal/data/supabase_fiscal_service.h"

#include <stdexcept>

#include "platform/data/rest_error.h"

namespace vt {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// A string gives its bare characters, anything else its JSON text: "closed" comes out without
// quotes, while {"code":5} stays as written.
QString textOfValue(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

}  // namespace

Json onboardBody(const FiscalOnboarding& onboarding) {
  Json body{{"company_id", utf8(onboarding.companyId)},
            {"environment", utf8(onboarding.environment)},
            {"branch_id", onboarding.branchId},
            {"pos_id", onboarding.posId},
            {"operator_id", utf8(onboarding.operatorId)},
            {"location", utf8(onboarding.location)},
            {"fiscalization_no", utf8(onboarding.fiscalizationNo)}};
  // Optional fields are left out of the body when unset, not sent as null.
  if (onboarding.applicationId) body["application_id"] = *onboarding.applicationId;
  // The private key alone decides the mode; the certificate has no say in it.
  body["mode"] = onboarding.privateKeyPem ? "import" : "generate";
  if (onboarding.privateKeyPem) body["private_key_pem"] = utf8(*onboarding.privateKeyPem);
  if (onboarding.certificatePem) body["certificate_pem"] = utf8(*onboarding.certificatePem);
  return body;
}

Json saleBody(const QString& invoiceId, const QString& paymentType,
              const std::optional<QList<FiscalPayment>>& payments) {
  Json body{{"invoice_id", utf8(invoiceId)}, {"type", "sale"}, {"payment_type", utf8(paymentType)}};
  // A list that is given but empty is still sent, as []; only a missing one leaves the key out.
  if (payments) {
    Json list = Json::array();
    for (const FiscalPayment& payment : *payments) list.push_back(Json{{"type", payment.type}, {"amount", payment.amount}});
    body["payments"] = list;
  }
  return body;
}

Json fiscalReplyOf(int status, const Json& reply) {
  Json map = Json::object();
  if (reply.is_object()) {
    map = reply;
  } else if (reply.is_string()) {
    map = Json::parse(reply.get<std::string>());
    if (!map.is_object()) throw std::invalid_argument("the fiscal reply is not an object");
  }
  // The flag counts only as a JSON boolean. A missing "ok", or the text "false", is neither true
  // nor false here, so the error and the coupon decide.
  const auto ok = map.find("ok");
  const bool okFalse = ok != map.end() && ok->is_boolean() && !ok->get<bool>();
  const bool okTrue = ok != map.end() && ok->is_boolean() && ok->get<bool>();
  const auto error = map.find("error");
  const QString errorText = error == map.end() || error->is_null() ? QString() : textOfValue(*error);
  const auto couponId = map.find("coupon_id");
  const bool hasCoupon = couponId != map.end() && !couponId->is_null();
  // With status 200, {"error":"late","coupon_id":"c1"} passes because of the identifier,
  // {"error":"late"} alone throws "late", and {"ok":false} throws "HTTP 200".
  if (status < 400 && !okFalse && (errorText.isEmpty() || okTrue || hasCoupon)) return map;
  throw FiscalException(errorText.isEmpty() ? QStringLiteral("HTTP %1").arg(status) : errorText);
}

// An object without an "error" is not dropped: its whole JSON text becomes the message. Only null
// details fall back to the status.
FiscalException fiscalFailureOf(int status, const Json& details) {
  if (details.is_object()) {
    const auto error = details.find("error");
    if (error != details.end() && !error->is_null()) return FiscalException(textOfValue(*error));
  }
  if (details.is_null()) return FiscalException(QStringLiteral("HTTP %1").arg(status));
  return FiscalException(textOfValue(details));
}

SupabaseFiscalService::SupabaseFiscalService(std::shared_ptr<HostedData> client) : client_(std::move(client)) {}

Future<Json> SupabaseFiscalService::call(QString name, Json body) {
  // Stays 200 when the client returns normally, so only a FunctionError brings in another status.
  int status = 200;
  Json reply;
  try {
    Future<Json> calling = client_->invokeFunction(name, body);
    reply = co_await calling;
  } catch (const FunctionError& failure) {
    // The client refuses any answer with an "error"; the fiscal rule lets
    // some of them through, so a refusal below 400 is judged again.
    if (failure.status() >= 400) throw fiscalFailureOf(failure.status(), failure.body());
    status = failure.status();
    reply = failure.body();
  }
  // Both paths meet here: a normal answer, and a refusal below 400 whose body was taken over from
  // the FunctionError.
  co_return fiscalReplyOf(status, reply);
}

Future<QString> SupabaseFiscalService::callForCoupon(Json body) {
  Future<Json> calling = call(QStringLiteral("fiscalize"), std::move(body));
  const Json reply = co_await calling;
  const auto couponId = reply.find("coupon_id");
  // A reply can pass the failure rule without an identifier, as {"ok":true} does, so it is checked
  // again before it is read as text.
  if (couponId == reply.end() || !couponId->is_string())
    throw std::invalid_argument("the fiscal reply carries no coupon_id");
  co_return QString::fromStdString(couponId->get<std::string>());
}

Future<void> SupabaseFiscalService::onboard(FiscalOnboarding onboarding) {
  Future<Json> calling = call(QStringLiteral("fiscal-onboard"), onboardBody(onboarding));
  // The reply's content is not used, but awaiting it is what brings a refusal to the caller as an
  // exception.
  co_await calling;
}

Future<QString> SupabaseFiscalService::fiscalize(Invoice invoice, QString paymentType,
                                                 std::optional<QList<FiscalPayment>> payments) {
  return callForCoupon(saleBody(invoice.id, paymentType, payments));
}

Future<QString> SupabaseFiscalService::cancel(Invoice invoice, QString reason) {
  return callForCoupon(Json{{"invoice_id", utf8(invoice.id)}, {"type", "cancel"}, {"reason", utf8(reason)}});
}

Future<QString> SupabaseFiscalService::refund(Invoice returnInvoice, Invoice saleInvoice, QString paymentType) {
  // The new coupon belongs to the return invoice; the sale invoice is only the reference.
  return callForCoupon(Json{{"invoice_id", utf8(returnInvoice.id)},
                            {"type", "return"},
                            {"reference_invoice_id", utf8(saleInvoice.id)},
                            {"payment_type", utf8(paymentType)}});
}

Future<Json> SupabaseFiscalService::retry(FiscalCoupon coupon) {
  return call(QStringLiteral("fiscalize"), Json{{"action", "retry"}, {"coupon_id", utf8(coupon.id)}});
}

Future<Json> SupabaseFiscalService::verifyAtAtk(FiscalCoupon coupon) {
  Future<Json> calling = call(QStringLiteral("fiscalize"), Json{{"action", "verify"}, {"coupon_id", utf8(coupon.id)}});
  const Json reply = co_await calling;
  const auto atk = reply.find("atk");
  // An "atk" that is missing or not an object gives an empty object, so callers can look up keys
  // without checking the type first.
  co_return atk != reply.end() && atk->is_object() ? *atk : Json::object();
}

}  // namespace vt
