/*
 * Registers a company's fiscal till and issues, resends and verifies its coupons with the tax
 * office. Invoices and coupons are first read as the caller, which decides what he may work on;
 * the rest runs as the server. Issuing locks the till, lets the kind of coupon decide, takes the
 * next numbers, signs the message, stores the coupon as offline and then reports it. A refusal or
 * an unreachable office therefore still leaves a stored coupon, which a retry sends with the same
 * signed message. The till's row lock puts issues and retries on one till in order.
 */
#include "functions/fiscal_functions.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "auth/token_secret.h"
#include "fiscal/coupon_text.h"
#include "fiscal/tax_office.h"
#include "fiscal/till_keys.h"
#include "util/crypto.h"
#include "util/json_input.h"
#include "util/log.h"

namespace vts {

namespace {

using fiscal::CouponDraft;

// In bytes, since it is compared with the size of the UTF-8 text.
constexpr std::size_t kLongestText = 200;

// Keeps one sealer per key file for the life of the process. Entries are not removed and the map
// owns them through pointers, so the returned reference stays valid after the lock is released.
const fiscal::KeySealer& sealerFor(const Settings& settings) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<fiscal::KeySealer>> sealers;
  std::lock_guard lock(mutex);
  auto& sealer = sealers[settings.fiscalKeyFile];
  // Loading happens under the lock, so two first callers in this process cannot both create the
  // key file. When loading throws, the entry stays null and the next call tries again.
  if (!sealer) sealer = std::make_unique<fiscal::KeySealer>(loadOrCreateTokenSecret(settings.fiscalKeyFile));
  return *sealer;
}

// Null counts as absent. "Required" asks for a text to be there, not for it to be filled: an empty
// text passes, so a caller that needs words has to test for that, as cancel does with its reason.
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

// An absent or null field gives the fallback, which is not held against the range. Numbers with a
// fraction are refused, not rounded.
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
  // Registers a till, or registers it anew, with a key that is either made here or sent along. The
  // field checks come before the server's rights are taken, so a malformed request touches no
  // table.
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
  // A null field counts as not sent, in both modes.
  const bool keySent = keyField != body.end() && !keyField->is_null();
  const bool certificateSent = certificateField != body.end() && !certificateField->is_null();
  if (mode == "import" && (!keySent || !keyField->is_string() || !certificateSent || !certificateField->is_string()))
    throw FunctionError(400, "Importing a till needs both its private key and its certificate as PEM texts");
  // A key sent along would go unused in this mode, so the request is refused instead of quietly
  // registering a different key.
  if (mode == "generate" && (keySent || certificateSent))
    throw FunctionError(400, "A till whose key is generated here takes no key or certificate");

  return context.asServer([&](db::Connection& connection) {
    auto company = connection.exec("select name, nui from public.companies where id = $1", {companyId});
    if (company.rows() == 0) throw FunctionError(404, "No company " + validUtf8(companyId, 64));
    const std::string nuiText = company.text(0, 1);
    long long nui = 0;
    // Reads the NUI digit by digit. Any other character gives -1, and the bound, tested before the
    // multiplication, keeps the value to 12 significant digits, far from overflow. An empty NUI
    // leaves 0; both end in the 409 below.
    for (const char c : nuiText) {
      if (c < '0' || c > '9' || nui > 99999999999LL) {
        nui = -1;
        break;
      }
      nui = nui * 10 + (c - '0');
    }
    if (nui <= 0) throw FunctionError(409, "The company has no NUI to register a till under");
    // Branch, NUI and till number joined by dashes, such as 1-810000001-2. tillOf and sendToOffice
    // build the same text in SQL from the stored columns, so the order must stay alike in the
    // three places.
    const std::string tillIdentifier =
        std::to_string(branchId) + "-" + std::to_string(nui) + "-" + std::to_string(posId);
    std::string privateKeyPem;
    std::string certificatePem;
    // Errors in the key material are answered with 400; other exceptions, such as those of the
    // gateway, pass through.
    try {
      if (mode == "import") {
        privateKeyPem = keyField->get<std::string>();
        certificatePem = certificateField->get<std::string>();
        fiscal::checkImported(privateKeyPem, certificatePem);
      } else {
        // The private key stays on this side: the gateway receives the certificate request made
        // with it and returns the certificate.
        privateKeyPem = fiscal::generateKeyPair().privateKeyPem;
        const std::string request = fiscal::certificateRequest(privateKeyPem, tillIdentifier, company.text(0, 0), nuiText);
        certificatePem = fiscal::gatewayNamed(context.settings().fiscalGateway)->registerTill(connection, request);
      }
    } catch (const fiscal::KeyMaterialError& error) {
      throw FunctionError(400, error.what());
    }
    // Built from company, branch and till number, so registering the same till again updates its
    // row instead of adding a second. The update does not touch last_coupon_id, and the numbering
    // carries on.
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
    // The private key is stored sealed, in a table of its own. Sealed bytes are not text, so they
    // travel as hex and the statement decodes them.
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
  // The opened key, which issue signs with; the database holds just its sealed form.
  std::string privateKeyPem;
};

// The company's first active till with its opened key, locked for numbering.
Till tillOf(FunctionContext& context, db::Connection& connection, const std::string& companyId) {
  // The lock lasts until the transaction ends, so a second coupon for this till waits until the
  // first is stored. It names d because PostgreSQL cannot lock the optional side of a left join.
  // With several active tills the smallest id, compared as text, is taken.
  auto device = connection.exec(
      "select d.id, d.branch_id || '-' || d.business_id || '-' || d.pos_id, coalesce(d.certificate_pem, ''),"
      "       encode(k.sealed_key, 'hex')"
      "  from public.fiscal_devices d left join fiscal.device_keys k on k.device_id = d.id"
      " where d.company_id = $1 and d.status = 'active' order by d.id limit 1 for update of d",
      {companyId});
  if (device.rows() == 0) throw FunctionError(409, "The company has no active fiscal till");
  // The left join lets a till without a key through to here, so it gets its own message rather
  // than "no active fiscal till".
  if (device.isNull(0, 3)) throw FunctionError(409, "The fiscal till has no key; register it again");
  const auto sealed = hexDecode(device.text(0, 3));
  if (!sealed) throw std::runtime_error("a sealed till key is damaged");
  return Till{device.text(0, 0), device.text(0, 1), device.text(0, 2), sealerFor(context.settings()).open(*sealed)};
}

// The stored invoice as the caller may read it.
Json invoiceOf(FunctionContext& context, const std::string& id) {
  // Asked as the caller, so an invoice this query does not return is answered like one that does
  // not exist. The database builds the JSON, which keeps null and numbers apart from texts.
  auto row = context.query(
      "select json_build_object('id', id, 'company_id', company_id, 'kind', kind, 'number', number,"
      " 'status', status, 'return_of', return_of, 'lines', lines)::text from public.invoices where id = $1",
      {id});
  if (row.rows() == 0) throw FunctionError(404, "No invoice " + validUtf8(id, 64));
  return Json::parse(row.text(0, 0));
}

// An empty result means no split was sent; issue then makes one payment of the whole total.
std::vector<fiscal::PaymentPart> paymentsOf(const Json& body) {
  const auto found = body.find("payments");
  if (found == body.end() || found->is_null()) return {};
  if (!found->is_array() || found->size() > 20) throw FunctionError(400, "\"payments\" must be a list of at most 20");
  std::vector<fiscal::PaymentPart> parts;
  for (const Json& payment : *found) {
    if (!payment.is_object()) throw FunctionError(400, "Each payment must be an object");
    parts.push_back({static_cast<int>(wholeField(payment, "type", 1, 1, 9)),
                     wholeField(payment, "amount", 0, 1, 100000000000LL)});
  }
  return parts;
}

// ------------------------------------------------------- the office's answers

constexpr std::size_t kLongestOfficeText = 500;
// Stored as the coupon's error and returned as the warning when the office's reply is unusable, so
// it is worded for the user.
constexpr const char* kUnreadableAnswer =
    "The tax office's answer could not be read; the coupon waits and is sent again";

// The office's words made fit to store and show: valid UTF-8 without control
// characters, at most kLongestOfficeText bytes.
std::string officeText(const std::string& raw, const char* fallback) {
  // Each control byte becomes a space and leading spaces are cut: a line break followed by "Busy"
  // gives "Busy". If nothing but spaces is left, the fallback is returned.
  std::string clean;
  for (const char c : validUtf8(raw, kLongestOfficeText)) {
    const auto byte = static_cast<unsigned char>(c);
    clean += byte < 0x20 || byte == 0x7F ? ' ' : c;
  }
  const auto first = clean.find_first_not_of(' ');
  return first == std::string::npos ? std::string(fallback) : clean.substr(first);
}

// Takes 1 to 64 letters, digits and dashes: "AB-12" passes, "AB 12" does not. The cast is needed
// because isalnum is undefined for negative values.
bool isTransactionNo(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  for (const char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
  return true;
}

// What the server stores and answers for whatever the gateway returned: a
// fiscalisation only with a transaction number it can read, a refusal with
// its reason bounded, and anything else as offline, to be sent again.
fiscal::OfficeAnswer checked(const fiscal::OfficeAnswer& raw) {
  using Outcome = fiscal::OfficeAnswer::Outcome;
  switch (raw.outcome) {
    case Outcome::fiscalized:
      // Without a usable number the coupon must not count as fiscalised; it becomes offline, and
      // retry or resendWaiting can send it again.
      if (isTransactionNo(raw.transactionNo)) return {Outcome::fiscalized, raw.transactionNo, ""};
      return {Outcome::offline, "", kUnreadableAnswer};
    case Outcome::rejected:
      return {Outcome::rejected, "", officeText(raw.error, "The tax office refused the coupon")};
    case Outcome::offline:
      return {Outcome::offline, "", officeText(raw.error, "The tax office is not accepting coupons now")};
  }
  // Reached when the outcome holds a value outside the three named ones.
  return {Outcome::offline, "", kUnreadableAnswer};
}

// These words go into the coupon's status column and are compared in the SQL of this code, where a
// refusal is called "failed".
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

// Runs one exchange with the office inside a savepoint, so that a gateway
// failing in the database (the office's tables gone, a bad statement) takes
// back only its own statements and the coupon is still stored.
template <typename Exchange>
auto withOffice(db::Connection& connection, Exchange&& exchange) -> decltype(exchange()) {
  // In PostgreSQL a failed statement makes the whole transaction refuse further ones until it is
  // rolled back, at least to a savepoint. Without this, the coupon inserted just before would be
  // lost with the office's error.
  connection.exec("savepoint office_exchange");
  try {
    auto result = exchange();
    connection.exec("release savepoint office_exchange");
    return result;
  } catch (...) {
    // Undoes the exchange's statements and makes the connection usable again before the exception
    // goes on to the caller.
    connection.exec("rollback to savepoint office_exchange");
    throw;
  }
}

// Sends a stored coupon's signed message; records what came back.
fiscal::OfficeAnswer sendToOffice(FunctionContext& context, db::Connection& connection, const std::string& couponRowId) {
  // Reads message and signature from the tables instead of building them anew, so a later attempt
  // sends the same bytes under the same number. The coupon and its message must therefore both be
  // stored before this is called.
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
  // Exceptions of the exchange end here as an offline answer. If they went further, the
  // transaction would take the newly stored coupon back with it.
  try {
    answer = checked(withOffice(connection, [&] {
      return fiscal::gatewayNamed(context.settings().fiscalGateway)->report(connection, report);
    }));
  } catch (const fiscal::OfficeUnreachable& error) {
    answer = {fiscal::OfficeAnswer::Outcome::offline, "",
              officeText(error.what(), "The tax office did not answer")};
  } catch (const std::exception& error) {
    log::error("fiscal: the office's answer to coupon " + validUtf8(couponRowId, 64) + " failed: " +
               validUtf8(error.what(), 2000));
    answer = {fiscal::OfficeAnswer::Outcome::offline, "", kUnreadableAnswer};
  }
  // Counts each completed try, whatever the office answered.
  connection.exec("update fiscal.coupon_messages set attempts = attempts + 1 where coupon_id = $1", {couponRowId});
  // The transaction number is written on success and otherwise left as it was. The error column is
  // replaced every time, so a success clears the reason of an earlier failure.
  connection.exec(
      "update public.fiscal_coupons set status = $2, error = $3,"
      "  transaction_no = case when $2 = 'fiscalized' then $4 else transaction_no end where id = $1",
      {couponRowId, std::string(statusText(answer.outcome)), answer.error, answer.transactionNo});
  return answer;
}

// Once the office answers again, the till's coupons that wait for it go too,
// oldest first, a few at a time.
void resendWaiting(FunctionContext& context, db::Connection& connection, const std::string& tillId) {
  // The coupon that brought the office's answer is already marked fiscalised and so is not among
  // these. The limit of 20 bounds how long the till stays locked; further ones go after a later
  // success.
  auto waiting = connection.exec(
      "select id from public.fiscal_coupons where device_id = $1 and status = 'offline' order by coupon_id limit 20",
      {tillId});
  for (int i = 0; i < waiting.rows(); ++i) {
    // Stops at the first coupon that is not fiscalised, be it refused or offline; the ones behind
    // it stay offline for another time.
    if (sendToOffice(context, connection, waiting.text(i, 0)).outcome != fiscal::OfficeAnswer::Outcome::fiscalized) return;
  }
}

// An offline coupon is answered with ok true and a warning, because it is issued and stored and
// merely waits for the office. Only a refusal is answered with ok false.
Json answerOf(const std::string& couponRowId, const fiscal::OfficeAnswer& answer) {
  switch (answer.outcome) {
    case fiscal::OfficeAnswer::Outcome::fiscalized:
      return Json{{"ok", true}, {"coupon_id", couponRowId}, {"status", "fiscalized"}};
    case fiscal::OfficeAnswer::Outcome::rejected:
      // The failed coupon stays stored; the answer fails with the office's words.
      return Json{{"ok", false}, {"coupon_id", couponRowId}, {"status", "failed"}, {"error", answer.error}};
    default:
      return Json{{"ok", true}, {"coupon_id", couponRowId}, {"status", "offline"}, {"warning", answer.error}};
  }
}

// The tax office's codes of the invoice's items, as the caller reads them.
std::map<std::string, fiscal::ItemCodes> itemCodesOf(FunctionContext& context, const Json& invoice) {
  std::map<std::string, fiscal::ItemCodes> codes;
  const auto lines = invoice.find("lines");
  if (lines == invoice.end() || !lines->is_array()) return codes;
  for (const Json& line : *lines) {
    // A line without an item, such as one with a description alone, has no codes to look up.
    if (!line.is_object() || !line.contains("item_id") || !line.at("item_id").is_string()) continue;
    const std::string id = line.at("item_id").get<std::string>();
    // An item is asked for once however many lines name it, and 500 bounds the queries for one
    // invoice. Items beyond that get no entry in the map.
    if (codes.count(id) || codes.size() >= 500) continue;
    auto item = context.query(
        "select coalesce(atk_unit, ''), coalesce(atk_category, '') from public.items where id = $1", {id});
    // An item the caller's query does not return gets an entry with empty codes, so it neither
    // stops the coupon nor is asked for again. Codes are cut to 16 bytes.
    codes[id] = item.rows() > 0 ? fiscal::ItemCodes{item.text(0, 0).substr(0, 16), item.text(0, 1).substr(0, 16)}
                                : fiscal::ItemCodes{};
  }
  return codes;
}

// --------------------------------------------------- what a coupon may carry

double lineNumber(const Json& line, const char* key) {
  // An absent or null number counts as 0. In checkSigns that refuses a line without a quantity,
  // while a missing price or discount passes. The error is 409 because the stored invoice is at
  // fault, not the request.
  const auto found = line.find(key);
  if (found == line.end() || found->is_null()) return 0;
  if (!found->is_number()) throw FunctionError(409, std::string("A line's ") + key + " is not a number");
  return found->get<double>();
}

// A sale's (and its cancellation's) lines sell: quantities above zero; a
// return's lines give back: quantities below zero, as the return invoice
// stores them. Prices are never negative, discounts between 0 and 100 %.
void checkSigns(const Json& invoice, bool givesBack) {
  const auto lines = invoice.find("lines");
  if (lines == invoice.end() || !lines->is_array() || lines->empty())
    throw FunctionError(409, "The invoice has no lines to put on a coupon");
  for (const Json& line : *lines) {
    if (!line.is_object()) throw FunctionError(409, "The invoice's lines cannot make a coupon");
    const double quantity = lineNumber(line, "quantity");
    // The negated comparisons also refuse zero, which neither sells nor gives back anything.
    if (givesBack ? !(quantity < 0) : !(quantity > 0))
      throw FunctionError(409, givesBack ? "Every line of a return gives back a quantity below zero"
                                         : "Every line of a sale sells a quantity above zero");
    if (lineNumber(line, "unit_price") < 0) throw FunctionError(409, "A coupon line's price cannot be below zero");
    const double discount = lineNumber(line, "discount_percent");
    if (discount < 0 || discount > 100) throw FunctionError(409, "A coupon line's discount must be 0 to 100 %");
  }
}

// A line's key as the return road matches it: its item, or its description.
std::string lineKey(const Json& line) {
  // The prefixes keep the two kinds apart: an item with id "x" becomes "i:x" and a line described
  // as "x" becomes "d:x". An empty item id falls back to the description.
  const auto item = line.find("item_id");
  if (item != line.end() && item->is_string() && !item->get<std::string>().empty()) return "i:" + item->get<std::string>();
  const auto description = line.find("description");
  return "d:" + (description != line.end() && description->is_string() ? description->get<std::string>() : "");
}

// Adds each line's quantity (times `sign`) to its key.
void addQuantities(std::map<std::string, double>& into, const Json& linesJson, double sign) {
  // Lines with the same key are summed. A value that is not an array adds nothing, and neither
  // does an entry that is not an object.
  if (!linesJson.is_array()) return;
  for (const Json& line : linesJson)
    if (line.is_object()) into[lineKey(line)] += sign * lineNumber(line, "quantity");
}

// A coupon is live when it is fiscalised or still waiting for the office. A failed one is not, so
// after a refusal a new coupon may be issued for the same invoice.
bool hasLiveCoupon(db::Connection& connection, const std::string& companyId, const std::string& invoiceId,
                   const std::string& type) {
  return connection
             .exec("select 1 from public.fiscal_coupons where company_id = $1 and invoice_id = $2 and type = $3"
                   "  and status in ('fiscalized', 'offline') and not issued_twice",
                   {companyId, invoiceId, type})
             .rows() > 0;
}

// The sale's live coupon: its number, its total and whether it was issued
// today (the office's day).
struct SaleCoupon {
  // The till's running number of the coupon; cancellations and returns carry it as their reference
  // number.
  long long number = 0;
  long long total = 0;
  bool today = false;
};

std::optional<SaleCoupon> saleCouponOf(db::Connection& connection, const std::string& companyId,
                                       const std::string& invoiceId) {
  // Takes the earliest live sale coupon, with the id settling equal times. "Today" compares
  // calendar days in the Belgrade time zone, so a coupon of 23:50 is no longer today's twenty
  // minutes later.
  auto sale = connection.exec(
      "select coupon_id, total,"
      "       (issued_at at time zone 'Europe/Belgrade')::date = (now() at time zone 'Europe/Belgrade')::date"
      "  from public.fiscal_coupons where company_id = $1 and invoice_id = $2 and type = 'sale'"
      "   and status in ('fiscalized', 'offline') and not issued_twice"
      " order by issued_at, id limit 1",
      {companyId, invoiceId});
  if (sale.rows() == 0) return std::nullopt;
  return SaleCoupon{sale.number(0, 0), sale.number(0, 1), sale.flag(0, 2)};
}

// A return may give back, line by line, what its sale sold less what the
// sale's other returns with a live coupon gave back, and in all no more than
// the sale's coupon less theirs.
void checkLeftToReturn(db::Connection& connection, const Json& returned, const Json& sold, long long returnTotal) {
  const std::string companyId = sold.at("company_id").get<std::string>();
  const std::string saleId = sold.at("id").get<std::string>();
  // A live cancellation already takes back the whole sale, so a return on top would give the
  // amount back twice.
  if (hasLiveCoupon(connection, companyId, saleId, "cancel"))
    throw FunctionError(409, "The sale's coupon was cancelled; nothing is left to return");
  std::map<std::string, double> left;
  addQuantities(left, sold.value("lines", Json::array()), 1);
  // The return being checked is left out; its own lines are weighed separately below.
  auto earlier = connection.exec(
      "select coalesce(i.lines::text, '[]'), c.total from public.invoices i"
      "  join public.fiscal_coupons c on c.company_id = i.company_id and c.invoice_id = i.id and c.type = 'return'"
      "   and c.status in ('fiscalized', 'offline')"
      " where i.company_id = $1 and i.return_of = $2 and i.id <> $3",
      {companyId, saleId, returned.at("id").get<std::string>()});
  long long returnedBefore = 0;
  for (int i = 0; i < earlier.rows(); ++i) {
    // Returns store negative quantities, so adding them lowers what is left: 5 sold and an earlier
    // return of -2 leave 3. Lines that cannot be parsed come back as a value that is not an array
    // and add nothing.
    addQuantities(left, Json::parse(earlier.text(i, 0), nullptr, false), 1);
    returnedBefore += earlier.number(i, 1);
  }
  std::map<std::string, double> wanted;
  // The sign turns a return's -4 into a wanted 4, to be compared with what is left.
  addQuantities(wanted, returned.at("lines"), -1);
  for (const auto& [key, quantity] : wanted) {
    const auto found = left.find(key);
    // An article the sale never had is refused like too large a quantity. The small margin absorbs
    // floating-point sums: 0.1 + 0.2 comes out slightly above 0.3 and must still count as 0.3.
    if (found == left.end() || quantity > found->second + 1e-9)
      throw FunctionError(409, "The return gives back more than is left to return of its sale");
  }
  const auto saleCoupon = saleCouponOf(connection, companyId, saleId);
  // When the sale has no live coupon, its total is worked out from its lines as a coupon would
  // have it.
  long long saleTotal = 0;
  try {
    saleTotal = saleCoupon ? saleCoupon->total : fiscal::draftOf(sold, false).total;
  } catch (const std::invalid_argument&) {
    throw FunctionError(409, "The sale's lines cannot make a coupon");
  }
  // Coupon totals are positive for returns too. With a sale of 1000 and 400 returned before, a
  // return of 700 is refused because 600 are left.
  if (returnTotal > saleTotal - returnedBefore)
    throw FunctionError(409, "The return's amount is more than is left to return of its sale");
}

// ----------------------------------------------------------------- issuing

// What is decided about a coupon once its till is locked: nothing is checked
// before, so that parallel calls for one invoice see each other's coupons.
// Returns the coupon's reference number; throws to refuse.
using Decision = std::function<long long(db::Connection&, const CouponDraft&)>;

// Builds, numbers, signs, stores and reports one coupon of `invoice`.
Json issue(FunctionContext& context, const Json& invoice, const std::string& type, const std::string& paymentType,
           const std::vector<fiscal::PaymentPart>& payments, const std::string& reason, const Decision& decide) {
  // Item codes are looked up before the switch to the server's rights, because they are read as
  // the caller.
  const std::string companyId = invoice.at("company_id").get<std::string>();
  const std::map<std::string, fiscal::ItemCodes> codes = itemCodesOf(context, invoice);
  return context.asServer([&](db::Connection& connection) {
    // Locking the till comes first. A parallel call for the same till waits here, and its decision
    // then sees the coupon this one stored.
    const Till till = tillOf(context, connection, companyId);
    CouponDraft draft;
    try {
      draft = fiscal::draftOf(invoice, type == "return", codes);
    } catch (const std::invalid_argument& error) {
      throw FunctionError(409, std::string("The invoice's lines cannot make a coupon: ") + error.what());
    }
    // Checked for returns as well: draftOf is told about them, and their total must come out
    // positive like a sale's.
    if (draft.total <= 0) throw FunctionError(409, "A coupon's total must be above zero");
    long long paid = 0;
    // Cannot overflow: paymentsOf allows at most 20 parts of up to 100000000000, together
    // 2000000000000.
    for (const fiscal::PaymentPart& payment : payments) paid += payment.amount;
    // Payments may add up to more than the total but not to less. An empty list is fine and is
    // filled in below.
    if (!payments.empty() && paid < draft.total)
      throw FunctionError(409, "The payments do not cover the coupon's total");
    // The checks of the kind of coupon run under the till's lock and before the counters move; a
    // refusal throws from here.
    const long long referenceNo = decide(connection, draft);
    // The running number always grows by one, while the daily number starts again at 1 with the
    // first coupon of a new Belgrade day: 17 yesterday is followed by 1 today. Both change in the
    // coupon's own transaction, so a rollback takes the numbers back too. The issue time comes
    // from this statement as text, so the signed message and the stored row carry the same one.
    auto numbers = connection.exec(
        "update public.fiscal_devices set last_coupon_id = last_coupon_id + 1,"
        "  daily_no = case when daily_day = (now() at time zone 'Europe/Belgrade')::date then daily_no + 1 else 1 end,"
        "  daily_day = (now() at time zone 'Europe/Belgrade')::date"
        " where id = $1 returning last_coupon_id, daily_no,"
        "  to_char(now() at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')",
        {till.id});
    // These fields have to be filled before messageOf is called, since the signature covers the
    // message built from them.
    draft.type = type;
    draft.couponNumber = numbers.number(0, 0);
    draft.dailyNo = numbers.number(0, 1);
    draft.issuedAt = numbers.text(0, 2);
    draft.referenceNo = referenceNo;
    draft.tillIdentifier = till.identifier;
    // Without a split, one payment of the given type covers the exact total.
    draft.payments = payments.empty()
                         ? std::vector<fiscal::PaymentPart>{{fiscal::paymentTypeOf(paymentType), draft.total}}
                         : payments;
    const std::string message = fiscal::messageOf(draft);
    const std::string signature = fiscal::sign(till.privateKeyPem, message);
    // Derived from the signature, so it can be had only after signing; verifyCoupon later asks the
    // office by this number.
    const std::string verificationNo = fiscal::verificationNoOf(signature);
    // Message and signature, each in plain base64 and separated by a bar, a character that base64
    // does not use.
    const std::string qr = base64Encode(message) + "|" + base64Encode(signature);
    // Twelve random bytes give 16 characters without padding.
    const std::string rowId = "fc-" + base64UrlEncode(randomBytes(12));
    // Stored as offline before anything is sent: sendToOffice reads the coupon back from the
    // tables and then replaces the status with the outcome.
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
    // Here the signature is in the URL form of base64, unlike in the QR text, because sendToOffice
    // and verifyCoupon decode it with base64UrlDecode.
    connection.exec("insert into fiscal.coupon_messages (coupon_id, message, signature) values ($1, $2, $3)",
                    {rowId, message, base64UrlEncode(signature)});
    const fiscal::OfficeAnswer answer = sendToOffice(context, connection, rowId);
    // A success shows that the office is answering, which is the moment to send the till's waiting
    // coupons.
    if (answer.outcome == fiscal::OfficeAnswer::Outcome::fiscalized) resendWaiting(context, connection, till.id);
    return answerOf(rowId, answer);
  });
}

Json sale(FunctionContext& context, const Json& body) {
  // Issues the coupon of a sale invoice. What depends on the invoice alone is checked here;
  // whether a coupon already exists is left to the decision, which runs under the till's lock.
  const Json invoice = invoiceOf(context, shortText(body, "invoice_id"));
  if (invoice.at("kind") != "sale") throw FunctionError(409, "Only a sale invoice gets a fiscal coupon");
  if (invoice.contains("return_of") && !invoice.at("return_of").is_null())
    throw FunctionError(409, "A return gets a return coupon, not a sale coupon");
  const std::string status = invoice.value("status", "");
  if (status == "draft" || status == "cancelled") throw FunctionError(409, "A draft or cancelled invoice gets no coupon");
  checkSigns(invoice, false);
  const std::string companyId = invoice.at("company_id").get<std::string>();
  const std::string id = invoice.at("id").get<std::string>();
  return issue(context, invoice, "sale", shortText(body, "payment_type", false), paymentsOf(body), "",
               [&](db::Connection& connection, const CouponDraft&) {
                 if (hasLiveCoupon(connection, companyId, id, "sale"))
                   throw FunctionError(409, "The invoice already has a fiscal coupon");
                 // 0 is the reference number of a coupon that refers to no other.
                 return 0LL;
               });
}

Json cancel(FunctionContext& context, const Json& body) {
  // Issues a second coupon over the same sale invoice, which refers to the first. The invoice's
  // quantities are therefore checked as those of a sale.
  const Json invoice = invoiceOf(context, shortText(body, "invoice_id"));
  const std::string reason = shortText(body, "reason");
  if (reason.empty()) throw FunctionError(400, "A cancellation needs its reason");
  checkSigns(invoice, false);
  const std::string companyId = invoice.at("company_id").get<std::string>();
  const std::string id = invoice.at("id").get<std::string>();
  // No payment split is taken: the cancellation carries its full total as one "cash" payment.
  return issue(context, invoice, "cancel", "cash", {}, reason, [&](db::Connection& connection, const CouponDraft&) {
    // The order of these checks decides which message the user gets: no coupon, already cancelled,
    // then too late.
    const auto sold = saleCouponOf(connection, companyId, id);
    if (!sold) throw FunctionError(409, "The invoice has no fiscal coupon to cancel");
    if (hasLiveCoupon(connection, companyId, id, "cancel"))
      throw FunctionError(409, "The coupon has already been cancelled");
    if (!sold->today)
      throw FunctionError(409, "A coupon can only be cancelled on the day it was issued; return the items instead");
    return sold->number;
  });
}

Json giveBack(FunctionContext& context, const Json& body) {
  // Issues the coupon of a return invoice. Both the return and its sale are read as the caller, so
  // he needs access to each.
  const Json invoice = invoiceOf(context, shortText(body, "invoice_id"));
  const std::string referenceId = shortText(body, "reference_invoice_id");
  const Json sold = invoiceOf(context, referenceId);
  // A null return_of is unequal to any text and is refused here too.
  if (!invoice.contains("return_of") || invoice.at("return_of") != referenceId)
    throw FunctionError(409, "The invoice is not a return of that sale");
  checkSigns(invoice, true);
  const std::string companyId = invoice.at("company_id").get<std::string>();
  const std::string id = invoice.at("id").get<std::string>();
  return issue(context, invoice, "return", shortText(body, "payment_type", false), {}, "",
               [&](db::Connection& connection, const CouponDraft& draft) {
                 if (hasLiveCoupon(connection, companyId, id, "return"))
                   throw FunctionError(409, "The return already has a fiscal coupon");
                 // Needs the draft's total, which is another reason why it runs in the decision
                 // and not before issue.
                 checkLeftToReturn(connection, invoice, sold, draft.total);
                 const auto saleCoupon = saleCouponOf(connection, companyId, referenceId);
                 // A return of a sale without a live coupon refers to none and carries 0.
                 return saleCoupon ? saleCoupon->number : 0LL;
               });
}

// A coupon row as the caller may see it: its verification number and status.
std::pair<std::string, std::string> couponOf(FunctionContext& context, const std::string& id) {
  auto coupon = context.query("select company_id, verification_no, status from public.fiscal_coupons where id = $1", {id});
  if (coupon.rows() == 0) throw FunctionError(404, "No coupon " + validUtf8(id, 64));
  return {coupon.text(0, 1), coupon.text(0, 2)};
}

Json retry(FunctionContext& context, const Json& body) {
  const std::string id = shortText(body, "coupon_id");
  // Called for its 404 alone: it stops a caller whose own read does not find the coupon, before
  // the server's rights are used.
  couponOf(context, id);
  return context.asServer([&](db::Connection& connection) {
    // Under its till's lock, as coupons are issued.
    connection.exec(
        "select 1 from public.fiscal_devices d join public.fiscal_coupons c on c.device_id = d.id"
        " where c.id = $1 for update of d",
        {id});
    // The status is read after the till's lock is held, because a parallel issue may just have
    // sent this coupon through resendWaiting.
    auto coupon = connection.exec(
        "select status, company_id, coalesce(invoice_id, ''), type, invoice_id is null from public.fiscal_coupons"
        " where id = $1 for update",
        {id});
    if (coupon.rows() == 0) throw FunctionError(404, "No coupon " + validUtf8(id, 64));
    const std::string status = coupon.text(0, 0);
    // A coupon the office has accepted is not sent twice; the repeated call gets the same answer
    // as a success.
    if (status == "fiscalized") return Json{{"ok", true}, {"coupon_id", id}, {"status", "fiscalized"}};
    // After a refusal the invoice may have been given a new coupon. Sending the failed one again
    // could then leave two live coupons of one kind. A coupon without an invoice has nothing to
    // compare and skips this test.
    if (status == "failed" && !coupon.flag(0, 4) &&
        hasLiveCoupon(connection, coupon.text(0, 1), coupon.text(0, 2), coupon.text(0, 3)))
      throw FunctionError(409, "Another coupon of this invoice stands in its place; this one is not sent again");
    return answerOf(id, sendToOffice(context, connection, id));
  });
}

// Fetches the office's record of a coupon and compares it with what is stored here. Nothing in the
// coupon's row is changed.
Json verifyCoupon(FunctionContext& context, const Json& body) {
  const std::string id = shortText(body, "coupon_id");
  const auto [verificationNo, status] = couponOf(context, id);
  return context.asServer([&](db::Connection& connection) {
    std::optional<Json> record;
    try {
      record = withOffice(connection, [&] {
        return fiscal::gatewayNamed(context.settings().fiscalGateway)->record(connection, verificationNo);
      });
    } catch (const std::exception& error) {
      // The details go to the log; the caller just learns that the office cannot be asked now.
      log::error("fiscal: the office's record of coupon " + validUtf8(id, 64) + " failed: " +
                 validUtf8(error.what(), 2000));
      throw FunctionError(503, "The tax office cannot be asked now; try again later");
    }
    if (record && !record->is_object()) throw FunctionError(503, "The tax office's answer could not be read");
    if (!record) throw FunctionError(404, "The tax office has no record of this coupon");
    auto stored = connection.exec(
        "select m.message, m.signature, coalesce(d.certificate_pem, ''), c.coupon_id, c.total, c.total_tax,"
        "       extract(epoch from c.issued_at)::bigint"
        "  from fiscal.coupon_messages m join public.fiscal_coupons c on c.id = m.coupon_id"
        "  join public.fiscal_devices d on d.id = c.device_id where m.coupon_id = $1",
        {id});
    if (stored.rows() == 0) throw FunctionError(404, "No coupon " + validUtf8(id, 64));
    const auto signature = base64UrlDecode(stored.text(0, 1));
    // Two things must hold: the office has the very message stored here, and the stored signature
    // fits that message under the till's certificate. A signature that cannot be decoded counts as
    // not valid.
    const bool intact = record->value("Message", "") == stored.text(0, 0) && signature &&
                        fiscal::verify(stored.text(0, 2), stored.text(0, 0), *signature);
    Json atk = *record;
    // The raw message served the comparison and is not passed on.
    atk.erase("Message");
    // These figures are taken from the stored coupon and replace whatever the record holds under
    // the same names. The time is in whole seconds since 1970.
    atk["CouponID"] = stored.number(0, 3);
    atk["Total"] = stored.number(0, 4);
    atk["TotalTax"] = stored.number(0, 5);
    atk["Time"] = stored.number(0, 6);
    atk["SignatureValid"] = intact;
    return Json{{"ok", true}, {"atk", atk}};
  });
}

// Chooses the handler: a given "action" goes before "type", and a null action counts as absent, so
// the body is then read as a request for a new coupon.
Json fiscalizeAsked(FunctionContext& context) {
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

// The database's own words stay in the log.
Json fiscalize(FunctionContext& context) {
  // Runs the request and turns database errors into answers of its own. A FunctionError thrown by
  // the handlers passes through unchanged with its status.
  context.requireUser();
  try {
    return fiscalizeAsked(context);
  } catch (const db::DbError& error) {
    // 23505 is PostgreSQL's unique violation: a unique key refused a row that the checks above had
    // let through.
    if (error.sqlstate == "23505") throw FunctionError(409, "The invoice already has a coupon of this kind");
    log::error("fiscalize: " + validUtf8(error.what(), 2000));
    // A serialization failure (40001), a deadlock (40P01) and the connection errors of class 08
    // can pass by themselves, so they are answered with 503 and not 500.
    if (error.sqlstate == "40001" || error.sqlstate == "40P01" || error.sqlstate.rfind("08", 0) == 0)
      throw FunctionError(503, "Fiscalisation is busy; try again");
    throw FunctionError(500, "The coupon could not be stored; try again");
  }
}

}  // namespace

void registerFiscalFunctions(FunctionRegistry& registry) {
  registry.add("fiscal-onboard", onboard);
  registry.add("fiscalize", fiscalize);
}

}  // namespace vts
