#include "functions/fiscal_functions.h"

#include <cmath>
#include <map>
#include <mutex>

#include "auth/token_secret.h"
#include "fiscal/coupon_text.h"
#include "fiscal/tax_office.h"
#include "fiscal/till_keys.h"
#include "util/crypto.h"
#include "util/json_input.h"

namespace vts {

namespace {

using fiscal::CouponDraft;

constexpr std::size_t kLongestText = 200;

const fiscal::KeySealer& sealerFor(const Settings& settings) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<fiscal::KeySealer>> sealers;
  std::lock_guard lock(mutex);
  auto& sealer = sealers[settings.fiscalKeyFile];
  if (!sealer) sealer = std::make_unique<fiscal::KeySealer>(loadOrCreateTokenSecret(settings.fiscalKeyFile));
  return *sealer;
}

std::string shortText(const Json& body, const char* key, bool required = true) {
  const auto found = body.find(key);
  if (found == body.end() || found->is_null()) {
    if (required) throw FunctionError(400, std::string("The field \"") + key + "\" is required");
    return {};
  }
  if (!found->is_string()) throw FunctionError(400, std::string("The field \"") + key + "\" must be a text");
  std::string text = found->get<std::string>();
  if (text.size() > kLongestText) throw FunctionError(400, std::string("The field \"") + key + "\" is too long");
  return text;
}

long long wholeField(const Json& body, const char* key, long long fallback, long long lowest, long long highest) {
  const auto found = body.find(key);
  if (found == body.end() || found->is_null()) return fallback;
  if (!found->is_number_integer()) throw FunctionError(400, std::string("The field \"") + key + "\" must be a whole number");
  const long long value = found->get<long long>();
  if (value < lowest || value > highest) throw FunctionError(400, std::string("The field \"") + key + "\" is out of range");
  return value;
}

void requireStaff(FunctionContext& context) {
  if (!context.query("select public.is_staff()").flag(0, 0))
    throw FunctionError(403, "Only platform staff may register a fiscal till");
}

// ---------------------------------------------------------------- onboarding

Json onboard(FunctionContext& context) {
  context.requireUser();
  requireStaff(context);
  const Json& body = context.body();
  const std::string companyId = shortText(body, "company_id");
  const std::string environment = shortText(body, "environment");
  if (environment != "test" && environment != "prod")
    throw FunctionError(400, "The environment must be \"test\" or \"prod\"");
  const long long branchId = wholeField(body, "branch_id", 1, 1, 999999);
  const long long posId = wholeField(body, "pos_id", 1, 1, 999999);
  const long long applicationId = wholeField(body, "application_id", 0, 0, 9007199254740991LL);
  const std::string operatorId = shortText(body, "operator_id", false);
  const std::string location = shortText(body, "location", false);
  const std::string fiscalizationNo = shortText(body, "fiscalization_no", false);
  const std::string mode = shortText(body, "mode");
  if (mode != "generate" && mode != "import") throw FunctionError(400, "The mode must be \"generate\" or \"import\"");
  const auto keyField = body.find("private_key_pem");
  const auto certificateField = body.find("certificate_pem");
  const bool keySent = keyField != body.end() && !keyField->is_null();
  const bool certificateSent = certificateField != body.end() && !certificateField->is_null();
  if (mode == "import" && (!keySent || !keyField->is_string() || !certificateSent || !certificateField->is_string()))
    throw FunctionError(400, "Importing a till needs both its private key and its certificate as PEM texts");
  if (mode == "generate" && (keySent || certificateSent))
    throw FunctionError(400, "A till whose key is generated here takes no key or certificate");

  return context.asServer([&](db::Connection& connection) {
    auto company = connection.exec("select name, nui from public.companies where id = $1", {companyId});
    if (company.rows() == 0) throw FunctionError(404, "No company " + validUtf8(companyId, 64));
    const std::string nuiText = company.text(0, 1);
    long long nui = 0;
    for (const char c : nuiText) {
      if (c < '0' || c > '9' || nui > 99999999999LL) {
        nui = -1;
        break;
      }
      nui = nui * 10 + (c - '0');
    }
    if (nui <= 0) throw FunctionError(409, "The company has no NUI to register a till under");
    const std::string tillIdentifier =
        std::to_string(branchId) + "-" + std::to_string(nui) + "-" + std::to_string(posId);
    std::string privateKeyPem;
    std::string certificatePem;
    try {
      if (mode == "import") {
        privateKeyPem = keyField->get<std::string>();
        certificatePem = certificateField->get<std::string>();
        fiscal::checkImported(privateKeyPem, certificatePem);
      } else {
        privateKeyPem = fiscal::generateKeyPair().privateKeyPem;
        const std::string request = fiscal::certificateRequest(privateKeyPem, tillIdentifier, company.text(0, 0), nuiText);
        certificatePem = fiscal::gatewayNamed(context.settings().fiscalGateway)->registerTill(connection, request);
      }
    } catch (const fiscal::KeyMaterialError& error) {
      throw FunctionError(400, error.what());
    }
    const std::string deviceId = "fd-" + companyId + "-" + std::to_string(branchId) + "-" + std::to_string(posId);
    connection.exec(
        "insert into public.fiscal_devices (id, company_id, environment, business_id, branch_id, pos_id,"
        "  application_id, operator_id, location, fiscalization_no, certificate_pem, status)"
        " values ($1, $2, $3, $4::bigint, $5::integer, $6::integer, $7::bigint, $8, $9, $10, $11, 'active')"
        " on conflict (id) do update set environment = excluded.environment, business_id = excluded.business_id,"
        "  application_id = excluded.application_id, operator_id = excluded.operator_id,"
        "  location = excluded.location, fiscalization_no = excluded.fiscalization_no,"
        "  certificate_pem = excluded.certificate_pem, status = 'active'",
        {deviceId, companyId, environment, std::to_string(nui), std::to_string(branchId), std::to_string(posId),
         std::to_string(applicationId), operatorId, location, fiscalizationNo, certificatePem});
    const std::string sealed = sealerFor(context.settings()).seal(privateKeyPem);
    connection.exec(
        "insert into fiscal.device_keys (device_id, sealed_key) values ($1, decode($2, 'hex'))"
        " on conflict (device_id) do update set sealed_key = excluded.sealed_key, created_at = now()",
        {deviceId, hexEncode(sealed)});
    return Json{{"ok", true}, {"device_id", deviceId}, {"sef_identifier", tillIdentifier}};
  });
}

// ------------------------------------------------------------------ coupons

struct Till {
  std::string id;
  std::string identifier;
  std::string certificatePem;
  std::string privateKeyPem;
};

// The company's first active till with its opened key, locked for numbering.
Till tillOf(FunctionContext& context, db::Connection& connection, const std::string& companyId) {
  auto device = connection.exec(
      "select d.id, d.branch_id || '-' || d.business_id || '-' || d.pos_id, coalesce(d.certificate_pem, ''),"
      "       encode(k.sealed_key, 'hex')"
      "  from public.fiscal_devices d left join fiscal.device_keys k on k.device_id = d.id"
      " where d.company_id = $1 and d.status = 'active' order by d.id limit 1 for update of d",
      {companyId});
  if (device.rows() == 0) throw FunctionError(409, "The company has no active fiscal till");
  if (device.isNull(0, 3)) throw FunctionError(409, "The fiscal till has no key; register it again");
  const auto sealed = hexDecode(device.text(0, 3));
  if (!sealed) throw std::runtime_error("a sealed till key is damaged");
  return Till{device.text(0, 0), device.text(0, 1), device.text(0, 2), sealerFor(context.settings()).open(*sealed)};
}

// The stored invoice as the caller may read it.
Json invoiceOf(FunctionContext& context, const std::string& id) {
  auto row = context.query(
      "select json_build_object('id', id, 'company_id', company_id, 'kind', kind, 'number', number,"
      " 'status', status, 'return_of', return_of, 'lines', lines)::text from public.invoices where id = $1",
      {id});
  if (row.rows() == 0) throw FunctionError(404, "No invoice " + validUtf8(id, 64));
  return Json::parse(row.text(0, 0));
}

std::vector<fiscal::PaymentPart> paymentsOf(const Json& body) {
  const auto found = body.find("payments");
  if (found == body.end() || found->is_null()) return {};
  if (!found->is_array() || found->size() > 20) throw FunctionError(400, "\"payments\" must be a list of at most 20");
  std::vector<fiscal::PaymentPart> parts;
  for (const Json& payment : *found) {
    if (!payment.is_object()) throw FunctionError(400, "Each payment must be an object");
    parts.push_back({static_cast<int>(wholeField(payment, "type", 1, 1, 9)),
                     wholeField(payment, "amount", 0, -100000000000LL, 100000000000LL)});
  }
  return parts;
}

const char* statusText(fiscal::OfficeAnswer::Outcome outcome) {
  switch (outcome) {
    case fiscal::OfficeAnswer::Outcome::fiscalized:
      return "fiscalized";
    case fiscal::OfficeAnswer::Outcome::rejected:
      return "failed";
    default:
      return "offline";
  }
}

// Sends a stored coupon's signed message; records what came back.
fiscal::OfficeAnswer sendToOffice(FunctionContext& context, db::Connection& connection, const std::string& couponRowId) {
  auto stored = connection.exec(
      "select c.company_id, c.device_id, c.coupon_id, c.verification_no, m.message, m.signature,"
      "       coalesce(d.certificate_pem, ''), d.branch_id || '-' || d.business_id || '-' || d.pos_id"
      "  from public.fiscal_coupons c join fiscal.coupon_messages m on m.coupon_id = c.id"
      "  join public.fiscal_devices d on d.id = c.device_id where c.id = $1",
      {couponRowId});
  if (stored.rows() == 0) throw FunctionError(404, "No coupon " + validUtf8(couponRowId, 64));
  const auto signature = base64UrlDecode(stored.text(0, 5));
  fiscal::CouponReport report{stored.text(0, 0), stored.text(0, 1), stored.text(0, 7), stored.number(0, 2),
                              stored.text(0, 3), stored.text(0, 4), signature.value_or(""), stored.text(0, 6)};
  fiscal::OfficeAnswer answer;
  try {
    answer = fiscal::gatewayNamed(context.settings().fiscalGateway)->report(connection, report);
  } catch (const fiscal::OfficeUnreachable& error) {
    answer = {fiscal::OfficeAnswer::Outcome::offline, "", error.what()};
  }
  connection.exec("update fiscal.coupon_messages set attempts = attempts + 1 where coupon_id = $1", {couponRowId});
  connection.exec(
      "update public.fiscal_coupons set status = $2, error = $3,"
      "  transaction_no = case when $2 = 'fiscalized' then $4 else transaction_no end where id = $1",
      {couponRowId, std::string(statusText(answer.outcome)), answer.error, answer.transactionNo});
  return answer;
}

// Once the office answers again, the till's coupons that wait for it go too,
// oldest first, a few at a time.
void resendWaiting(FunctionContext& context, db::Connection& connection, const std::string& tillId) {
  auto waiting = connection.exec(
      "select id from public.fiscal_coupons where device_id = $1 and status = 'offline' order by coupon_id limit 20",
      {tillId});
  for (int i = 0; i < waiting.rows(); ++i) {
    if (sendToOffice(context, connection, waiting.text(i, 0)).outcome != fiscal::OfficeAnswer::Outcome::fiscalized) return;
  }
}

Json answerOf(const std::string& couponRowId, const fiscal::OfficeAnswer& answer) {
  switch (answer.outcome) {
    case fiscal::OfficeAnswer::Outcome::fiscalized:
      return Json{{"ok", true}, {"coupon_id", couponRowId}, {"status", "fiscalized"}};
    case fiscal::OfficeAnswer::Outcome::offline:
      return Json{{"ok", true}, {"coupon_id", couponRowId}, {"status", "offline"}, {"warning", answer.error}};
    default:
      // The failed coupon stays stored; the answer fails with the office's words.
      return Json{{"ok", false}, {"coupon_id", couponRowId}, {"status", "failed"}, {"error", answer.error}};
  }
}

// The tax office's codes of the invoice's items, as the caller reads them.
std::map<std::string, fiscal::ItemCodes> itemCodesOf(FunctionContext& context, const Json& invoice) {
  std::map<std::string, fiscal::ItemCodes> codes;
  const auto lines = invoice.find("lines");
  if (lines == invoice.end() || !lines->is_array()) return codes;
  for (const Json& line : *lines) {
    if (!line.is_object() || !line.contains("item_id") || !line.at("item_id").is_string()) continue;
    const std::string id = line.at("item_id").get<std::string>();
    if (codes.count(id) || codes.size() >= 500) continue;
    auto item = context.query(
        "select coalesce(atk_unit, ''), coalesce(atk_category, '') from public.items where id = $1", {id});
    codes[id] = item.rows() > 0 ? fiscal::ItemCodes{item.text(0, 0).substr(0, 16), item.text(0, 1).substr(0, 16)}
                                : fiscal::ItemCodes{};
  }
  return codes;
}

// Builds, numbers, signs, stores and reports one coupon of `invoice`.
Json issue(FunctionContext& context, const Json& invoice, const std::string& type, const std::string& paymentType,
           const std::vector<fiscal::PaymentPart>& payments, long long referenceNo, const std::string& reason) {
  const std::string companyId = invoice.at("company_id").get<std::string>();
  const std::map<std::string, fiscal::ItemCodes> codes = itemCodesOf(context, invoice);
  return context.asServer([&](db::Connection& connection) {
    const Till till = tillOf(context, connection, companyId);
    auto numbers = connection.exec(
        "update public.fiscal_devices set last_coupon_id = last_coupon_id + 1,"
        "  daily_no = case when daily_day = (now() at time zone 'Europe/Belgrade')::date then daily_no + 1 else 1 end,"
        "  daily_day = (now() at time zone 'Europe/Belgrade')::date"
        " where id = $1 returning last_coupon_id, daily_no,"
        "  to_char(now() at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')",
        {till.id});
    CouponDraft draft;
    try {
      draft = fiscal::draftOf(invoice, type == "return", codes);
    } catch (const std::invalid_argument& error) {
      throw FunctionError(409, std::string("The invoice's lines cannot make a coupon: ") + error.what());
    }
    draft.type = type;
    draft.couponNumber = numbers.number(0, 0);
    draft.dailyNo = numbers.number(0, 1);
    draft.issuedAt = numbers.text(0, 2);
    draft.referenceNo = referenceNo;
    draft.tillIdentifier = till.identifier;
    draft.payments = payments.empty()
                         ? std::vector<fiscal::PaymentPart>{{fiscal::paymentTypeOf(paymentType), draft.total}}
                         : payments;
    const std::string message = fiscal::messageOf(draft);
    const std::string signature = fiscal::sign(till.privateKeyPem, message);
    const std::string verificationNo = fiscal::verificationNoOf(signature);
    const std::string qr = base64Encode(message) + "|" + base64Encode(signature);
    const std::string rowId = "fc-" + base64UrlEncode(randomBytes(12));
    connection.exec(
        "insert into public.fiscal_coupons (id, company_id, device_id, invoice_id, coupon_id, daily_no, type,"
        "  reference_no, verification_no, issued_at, total, total_tax, total_no_tax, total_discount, tax_groups,"
        "  items, payments, qr_code, transaction_no, status, error, reason)"
        " values ($1, $2, $3, $4, $5::bigint, $6::integer, $7, $8::bigint, $9, $10::timestamptz, $11::bigint,"
        "  $12::bigint, $13::bigint, $14::bigint, $15::json, $16::json, $17::json, $18, null, 'offline', '', $19)",
        {rowId, companyId, till.id, invoice.at("id").get<std::string>(), std::to_string(draft.couponNumber),
         std::to_string(draft.dailyNo), type, std::to_string(referenceNo), verificationNo, draft.issuedAt,
         std::to_string(draft.total), std::to_string(draft.totalTax), std::to_string(draft.totalNoTax),
         std::to_string(draft.totalDiscount), fiscal::taxGroupsJson(draft).dump(), fiscal::itemsJson(draft).dump(),
         fiscal::paymentsJson(draft).dump(), qr, reason});
    connection.exec("insert into fiscal.coupon_messages (coupon_id, message, signature) values ($1, $2, $3)",
                    {rowId, message, base64UrlEncode(signature)});
    const fiscal::OfficeAnswer answer = sendToOffice(context, connection, rowId);
    if (answer.outcome == fiscal::OfficeAnswer::Outcome::fiscalized) resendWaiting(context, connection, till.id);
    return answerOf(rowId, answer);
  });
}

// The first coupon of an invoice that is not a cancellation, as the caller
// sees it.
std::optional<std::pair<long long, bool>> saleCouponOf(FunctionContext& context, const std::string& invoiceId) {
  auto sale = context.query(
      "select coupon_id, (issued_at at time zone 'Europe/Belgrade')::date = (now() at time zone 'Europe/Belgrade')::date"
      "  from public.fiscal_coupons where invoice_id = $1 and type = 'sale' and status <> 'failed'"
      " order by issued_at, id limit 1",
      {invoiceId});
  if (sale.rows() == 0) return std::nullopt;
  return std::make_pair(sale.number(0, 0), sale.flag(0, 1));
}

bool hasCoupon(FunctionContext& context, const std::string& invoiceId, const std::string& type) {
  return context.query("select 1 from public.fiscal_coupons where invoice_id = $1 and type = $2 and status <> 'failed'",
                       {invoiceId, type})
             .rows() > 0;
}

Json sale(FunctionContext& context, const Json& body) {
  const Json invoice = invoiceOf(context, shortText(body, "invoice_id"));
  if (invoice.at("kind") != "sale") throw FunctionError(409, "Only a sale invoice gets a fiscal coupon");
  const std::string status = invoice.value("status", "");
  if (status == "draft" || status == "cancelled") throw FunctionError(409, "A draft or cancelled invoice gets no coupon");
  if (hasCoupon(context, invoice.at("id").get<std::string>(), "sale"))
    throw FunctionError(409, "The invoice already has a fiscal coupon");
  return issue(context, invoice, "sale", shortText(body, "payment_type", false), paymentsOf(body), 0, "");
}

Json cancel(FunctionContext& context, const Json& body) {
  const Json invoice = invoiceOf(context, shortText(body, "invoice_id"));
  const std::string reason = shortText(body, "reason");
  if (reason.empty()) throw FunctionError(400, "A cancellation needs its reason");
  const std::string id = invoice.at("id").get<std::string>();
  const auto sold = saleCouponOf(context, id);
  if (!sold) throw FunctionError(409, "The invoice has no fiscal coupon to cancel");
  if (hasCoupon(context, id, "cancel")) throw FunctionError(409, "The coupon has already been cancelled");
  if (!sold->second)
    throw FunctionError(409, "A coupon can only be cancelled on the day it was issued; return the items instead");
  return issue(context, invoice, "cancel", "cash", {}, sold->first, reason);
}

Json giveBack(FunctionContext& context, const Json& body) {
  const Json invoice = invoiceOf(context, shortText(body, "invoice_id"));
  const std::string referenceId = shortText(body, "reference_invoice_id");
  const Json sold = invoiceOf(context, referenceId);
  if (!invoice.contains("return_of") || invoice.at("return_of") != referenceId)
    throw FunctionError(409, "The invoice is not a return of that sale");
  if (hasCoupon(context, invoice.at("id").get<std::string>(), "return"))
    throw FunctionError(409, "The return already has a fiscal coupon");
  const auto saleCoupon = saleCouponOf(context, sold.at("id").get<std::string>());
  return issue(context, invoice, "return", shortText(body, "payment_type", false), {},
               saleCoupon ? saleCoupon->first : 0, "");
}

// A coupon row as the caller may see it: company and verification number.
std::pair<std::string, std::string> couponOf(FunctionContext& context, const std::string& id) {
  auto coupon = context.query("select company_id, verification_no, status from public.fiscal_coupons where id = $1", {id});
  if (coupon.rows() == 0) throw FunctionError(404, "No coupon " + validUtf8(id, 64));
  return {coupon.text(0, 1), coupon.text(0, 2)};
}

Json retry(FunctionContext& context, const Json& body) {
  const std::string id = shortText(body, "coupon_id");
  const auto [verificationNo, status] = couponOf(context, id);
  if (status == "fiscalized") return Json{{"ok", true}, {"coupon_id", id}, {"status", "fiscalized"}};
  return context.asServer([&](db::Connection& connection) {
    connection.exec("select 1 from public.fiscal_coupons where id = $1 for update", {id});
    return answerOf(id, sendToOffice(context, connection, id));
  });
}

Json verifyCoupon(FunctionContext& context, const Json& body) {
  const std::string id = shortText(body, "coupon_id");
  const auto [verificationNo, status] = couponOf(context, id);
  return context.asServer([&](db::Connection& connection) {
    auto record = fiscal::gatewayNamed(context.settings().fiscalGateway)->record(connection, verificationNo);
    if (!record) throw FunctionError(404, "The tax office has no record of this coupon");
    auto stored = connection.exec(
        "select m.message, m.signature, coalesce(d.certificate_pem, ''), c.coupon_id, c.total, c.total_tax,"
        "       extract(epoch from c.issued_at)::bigint"
        "  from fiscal.coupon_messages m join public.fiscal_coupons c on c.id = m.coupon_id"
        "  join public.fiscal_devices d on d.id = c.device_id where m.coupon_id = $1",
        {id});
    if (stored.rows() == 0) throw FunctionError(404, "No coupon " + validUtf8(id, 64));
    const auto signature = base64UrlDecode(stored.text(0, 1));
    const bool intact = record->value("Message", "") == stored.text(0, 0) && signature &&
                        fiscal::verify(stored.text(0, 2), stored.text(0, 0), *signature);
    Json atk = *record;
    atk.erase("Message");
    atk["CouponID"] = stored.number(0, 3);
    atk["Total"] = stored.number(0, 4);
    atk["TotalTax"] = stored.number(0, 5);
    atk["Time"] = stored.number(0, 6);
    atk["SignatureValid"] = intact;
    return Json{{"ok", true}, {"atk", atk}};
  });
}

Json fiscalize(FunctionContext& context) {
  context.requireUser();
  const Json& body = context.body();
  if (!body.is_object()) throw FunctionError(400, "The body must be an object");
  const auto action = body.find("action");
  if (action != body.end() && !action->is_null()) {
    const std::string name = shortText(body, "action");
    if (name == "retry") return retry(context, body);
    if (name == "verify") return verifyCoupon(context, body);
    throw FunctionError(400, "Unknown action");
  }
  const std::string type = shortText(body, "type");
  if (type == "sale") return sale(context, body);
  if (type == "cancel") return cancel(context, body);
  if (type == "return") return giveBack(context, body);
  throw FunctionError(400, "The type must be \"sale\", \"cancel\" or \"return\"");
}

}  // namespace

void registerFiscalFunctions(FunctionRegistry& registry) {
  registry.add("fiscal-onboard", onboard);
  registry.add("fiscalize", fiscalize);
}

}  // namespace vts
