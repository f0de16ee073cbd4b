/*
 * Turns invoices into JSON rows and rows back into invoices. Reading goes through small typed
 * readers that treat a missing key like null and throw std::invalid_argument on a wrong type. An
 * error gains context on its way up: the reader names the key, elementsOf the position in the
 * list, and fromRow the row. The writing and reading halves share their key names only as
 * literals, so a renamed key has to change in both.
 */
#include "features/invoices/data/invoice_codec.h"

#include <stdexcept>
#include <string>

#include "features/invoices/domain/partner_amount.h"
#include "platform/data/column_values.h"
#include "platform/data/stored_day.h"

namespace vt {

namespace {

// A missing key reads as null, as an explicit null does.
const Json& member(const Json& object, const char* key) {
  // Static, because the function returns a reference that must outlive the call. The lookup
  // expects an object: fromRow, lineOf, paymentOf and rowName check that before any reader runs.
  static const Json missing;
  const auto found = object.find(key);
  return found == object.end() ? missing : *found;
}

std::invalid_argument wrongType(const char* key, const char* expected, const Json& value) {
  return std::invalid_argument("\"" + std::string(key) + "\" is not " + expected + ": " + value.dump());
}

QString requiredText(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) throw wrongType(key, "a text", value);
  return QString::fromStdString(value.get_ref<const std::string&>());
}

// The fallback replaces only null or a missing key. A stored empty text stays empty, so a line
// with unit "" doesn't become "copë".
QString textOr(const Json& object, const char* key, const QString& absent = {}) {
  const Json& value = member(object, key);
  if (value.is_null()) return absent;
  if (!value.is_string()) throw wrongType(key, "a text", value);
  return QString::fromStdString(value.get_ref<const std::string&>());
}

// Keeps "not set" apart from "set to an empty text": null gives nullopt, "" gives an empty
// QString. A wrong type still throws, through textOr.
std::optional<QString> optionalText(const Json& object, const char* key) {
  if (member(object, key).is_null()) return std::nullopt;
  return textOr(object, key);
}

// Absent means 0, but a number stored as text, such as "12", is an error and is not parsed.
double numberOr0(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_null()) return 0.0;
  if (!value.is_number()) throw wrongType(key, "a number", value);
  return value.get<double>();
}

bool flagOrFalse(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_null()) return false;
  if (!value.is_boolean()) throw wrongType(key, "true or false", value);
  return value.get<bool>();
}

// A day column: "yyyy-MM-dd", or an instant read as its local day.
std::optional<QDate> optionalDay(const Json& object, const char* key) {
  // dayOf sees only the value, so its error can't say which column was bad; the key is added here.
  try {
    return dayOf(member(object, key));
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("\"" + std::string(key) + "\": " + error.what());
  }
}

QDate requiredDay(const Json& object, const char* key) {
  const std::optional<QDate> day = optionalDay(object, key);
  if (!day) throw std::invalid_argument("\"" + std::string(key) + "\" is missing");
  return *day;
}

// Returns a reference, so the empty list for an absent key has to be static too. Callers can loop
// over the result without a null check.
const Json& listOf(const Json& object, const char* key) {
  static const Json none = Json::array();
  const Json& value = member(object, key);
  if (value.is_null()) return none;
  if (!value.is_array()) throw wrongType(key, "a list", value);
  return value;
}

// An unset value is written as an explicit null, so its key is present in every row.
Json optionalJson(const std::optional<QString>& text) { return text ? toJson(*text) : Json(nullptr); }

Json lineRow(const InvoiceLine& line) {
  Json row{
      {"id", toJson(line.id)},
      {"item_id", optionalJson(line.itemId)},
      {"description", toJson(line.description)},
      {"quantity", line.quantity},
      {"unit", toJson(line.unit)},
      {"unit_price", line.unitPrice},
      {"discount_percent", line.discountPercent},
      {"vat_rate", toJson(toName(line.vatRate))},
      {"account", toJson(line.account)},
  };
  // These four keys are left out when they hold nothing, and lineOf reads their absence back as
  // nullopt or an empty text. An invalid expiry date is dropped as well, and so comes back as
  // nullopt.
  if (line.expiryDate && line.expiryDate->isValid()) row["expiry"] = isoOf(*line.expiryDate);
  if (!line.batch.isEmpty()) row["batch"] = toJson(line.batch);
  if (!line.serial.isEmpty()) row["serial"] = toJson(line.serial);
  if (!line.category.isEmpty()) row["category"] = toJson(line.category);
  return row;
}

InvoiceLine lineOf(const Json& item) {
  if (!item.is_object()) throw std::invalid_argument("not an object: " + item.dump());
  InvoiceLine line;
  line.id = requiredText(item, "id");
  line.itemId = optionalText(item, "item_id");
  line.description = textOr(item, "description");
  line.quantity = numberOr0(item, "quantity");
  line.unit = textOr(item, "unit", QStringLiteral("copë"));
  line.unitPrice = numberOr0(item, "unit_price");
  line.discountPercent = numberOr0(item, "discount_percent");
  // An absent rate leaves the default of InvoiceLine in place. A value that isn't text takes the
  // same path as an unknown name, so the number 18 fails with "unknown VAT rate 18".
  const Json& rate = member(item, "vat_rate");
  if (!rate.is_null()) {
    const std::optional<VatRate> named = rate.is_string() ? vatRateFromName(textOr(item, "vat_rate")) : std::nullopt;
    if (!named) throw std::invalid_argument("unknown VAT rate " + rate.dump());
    line.vatRate = *named;
  }
  line.account = textOr(item, "account");
  line.expiryDate = optionalDay(item, "expiry");
  line.batch = textOr(item, "batch");
  line.serial = textOr(item, "serial");
  line.category = textOr(item, "category");
  return line;
}

Payment paymentOf(const Json& item) {
  if (!item.is_object()) throw std::invalid_argument("not an object: " + item.dump());
  Payment payment;
  payment.id = requiredText(item, "id");
  // Unlike the other fields but the id, the date has no fallback: a payment without one makes the
  // whole invoice fail to read.
  payment.date = requiredDay(item, "date");
  payment.amount = numberOr0(item, "amount");
  payment.method = textOr(item, "method", QStringLiteral("bank"));
  payment.bankAccountId = optionalText(item, "bank_account_id");
  payment.reference = textOr(item, "reference");
  return payment;
}

// Reads every element of a list with `read`, naming the element that fails.
template <class T, class Read>
std::vector<T> elementsOf(const Json& list, const char* what, Read read) {
  std::vector<T> elements;
  elements.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      elements.push_back(read(list[i]));
    } catch (const std::invalid_argument& error) {
      // Positions count from 1 in the message: a second payment without a date gives payment 2:
      // "date" is missing. The first bad element ends the read, and no partial list is returned.
      throw std::invalid_argument(std::string(what) + " " + std::to_string(i + 1) + ": " + error.what());
    }
  }
  return elements;
}

// Runs while another error is being reported, so it must accept what fromRow rejects: a row that
// isn't an object, or an id that is missing or not text.
std::string rowName(const Json& row) {
  // The two branches make this a temporary copy, which the const reference keeps alive to the end
  // of the function.
  const Json& id = row.is_object() ? member(row, "id") : Json();
  return id.is_string() ? "row \"" + id.get<std::string>() + "\"" : "a row without an id";
}

}  // namespace

// Writes the keys that paymentOf reads; toRow uses it for each payment of an invoice.
Json paymentRow(const Payment& payment) {
  return Json{
      {"id", toJson(payment.id)},
      {"date", isoOf(payment.date)},
      {"amount", payment.amount},
      {"method", toJson(payment.method)},
      {"bank_account_id", optionalJson(payment.bankAccountId)},
      {"reference", toJson(payment.reference)},
  };
}

QString InvoiceCodec::table() const { return QStringLiteral("invoices"); }

QString InvoiceCodec::id(const Invoice& invoice) const { return invoice.id; }

QString InvoiceCodec::companyId(const Invoice& invoice) const { return invoice.companyId; }

// Status, net, VAT, gross and owed are computed from the invoice at the moment of writing. The
// status written is derivedStatus(), not the status field, and fromRow puts that stored text into
// the field; the four amounts are not read. An extra that isn't an object is written as an empty
// one.
Json InvoiceCodec::toRow(const Invoice& invoice) const {
  Json lines = Json::array();
  for (const InvoiceLine& line : invoice.lines) lines.push_back(lineRow(line));
  Json payments = Json::array();
  for (const Payment& payment : invoice.payments) payments.push_back(paymentRow(payment));
  return Json{
      {"id", toJson(invoice.id)},
      {"company_id", toJson(invoice.companyId)},
      {"kind", toJson(toName(invoice.kind))},
      {"number", toJson(invoice.number)},
      {"supplier_number", toJson(invoice.supplierNumber)},
      {"partner_id", toJson(invoice.partnerId)},
      {"partner_name", toJson(invoice.partnerName)},
      {"date", isoOf(invoice.date)},
      {"due_date", isoOf(invoice.dueDate)},
      {"status", toJson(toName(invoice.derivedStatus()))},
      {"note", toJson(invoice.note)},
      {"intro", toJson(invoice.intro)},
      {"currency", toJson(invoice.currency)},
      {"reverse_charge", invoice.reverseCharge},
      {"net", invoice.net()},
      {"vat", invoice.vat()},
      {"gross", invoice.gross()},
      {"owed", partnerAmount(invoice)},
      {"agent_id", optionalJson(invoice.agentId)},
      {"agent_name", toJson(invoice.agentName)},
      {"shift_id", optionalJson(invoice.shiftId)},
      {"cashier", toJson(invoice.cashier)},
      {"return_of", optionalJson(invoice.returnOf)},
      {"doc_type", toJson(toStored(invoice.type()))},
      {"extra", invoice.extra.is_object() ? invoice.extra : Json::object()},
      {"lines", std::move(lines)},
      {"payments", std::move(payments)},
  };
}

Invoice InvoiceCodec::fromRow(const Json& row) const {
  try {
    if (!row.is_object()) throw std::invalid_argument("not an object");
    Invoice invoice;
    invoice.id = requiredText(row, "id");
    invoice.companyId = requiredText(row, "company_id");
    const std::optional<InvoiceKind> kind = invoiceKindFromName(requiredText(row, "kind"));
    if (!kind) throw std::invalid_argument("unknown kind " + member(row, "kind").dump());
    invoice.kind = *kind;
    invoice.number = requiredText(row, "number");
    invoice.supplierNumber = textOr(row, "supplier_number");
    invoice.partnerId = textOr(row, "partner_id");
    invoice.partnerName = textOr(row, "partner_name");
    invoice.date = requiredDay(row, "date");
    // Needs invoice.date to be set already: a row dated 2024-03-05 without a due date is due on
    // 2024-03-05.
    invoice.dueDate = optionalDay(row, "due_date").value_or(invoice.date);
    // Null is tested first because requiredText would throw on it. An absent status keeps the
    // default of Invoice, while an unknown name is an error.
    if (!member(row, "status").is_null()) {
      const std::optional<InvoiceStatus> status = invoiceStatusFromName(requiredText(row, "status"));
      if (!status) throw std::invalid_argument("unknown status " + member(row, "status").dump());
      invoice.status = *status;
    }
    invoice.note = textOr(row, "note");
    invoice.intro = textOr(row, "intro");
    invoice.currency = textOr(row, "currency", QStringLiteral("EUR"));
    invoice.reverseCharge = flagOrFalse(row, "reverse_charge");
    try {
      invoice.createdAt = storedTimeOf(member(row, "created_at"));
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(std::string("\"created_at\": ") + error.what());
    }
    invoice.agentId = optionalText(row, "agent_id");
    invoice.agentName = textOr(row, "agent_name");
    invoice.shiftId = optionalText(row, "shift_id");
    invoice.cashier = textOr(row, "cashier");
    invoice.returnOf = optionalText(row, "return_of");
    // Has to follow the reading of kind, which parseDocType takes as its second argument. An
    // absent column reaches it as an empty text.
    invoice.docType = parseDocType(textOr(row, "doc_type"), invoice.kind);
    const Json& extra = member(row, "extra");
    if (!extra.is_null() && !extra.is_object()) throw wrongType("extra", "an object", extra);
    // After reading, extra is an object even when the column was null, so code that uses it needs
    // no null case.
    invoice.extra = extra.is_null() ? Json::object() : Json(extra);
    invoice.lines = elementsOf<InvoiceLine>(listOf(row, "lines"), "line", lineOf);
    invoice.payments = elementsOf<Payment>(listOf(row, "payments"), "payment", paymentOf);
    return invoice;
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("invoices " + rowName(row) + ": " + error.what());
  }
}

}  // namespace vt
