/*
 * Maps a tax agreement to a JSON row and back, with the instalment plan nested as an array inside
 * the row. Writing converts field by field without checks, while reading passes numbers and days
 * through helpers that report bad input to RowReader::refuse under the column's name. The helpers
 * go on as if the value were good after that call, so they depend on refuse not returning.
 */
#include "features/deadlines/data/tax_agreement_codec.h"

#include <cmath>

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"
#include "platform/data/stored_day.h"

namespace vt {
namespace {

// Null gives the fallback; a fraction is cut toward zero, so 12.9 reads as 12 and -3.7 as -3.
int truncatedOf(const RowReader& read, const char* key, const Json& value, int fallback) {
  if (value.is_null()) return fallback;
  if (!value.is_number()) read.refuse(key, "expected a number, got " + value.dump());
  const double number = std::trunc(value.get<double>());
  // Checked before the cast, because converting a double outside the int range is undefined. The
  // negated form also refuses NaN, which fails both comparisons.
  if (!(number >= -2147483648.0 && number <= 2147483647.0)) read.refuse(key, "out of range: " + value.dump());
  return static_cast<int>(number);
}

// numOf reports a bad value with an exception that knows no column; it is turned into a refusal
// naming the key. Infinity and NaN are refused too.
double amountOf(const RowReader& read, const char* key, const Json& value) {
  double number = 0;
  try {
    number = numOf(value);
  } catch (const std::invalid_argument& error) {
    read.refuse(key, error.what());
  }
  if (!std::isfinite(number)) read.refuse(key, "not a finite amount");
  return number;
}

// An instalment's day; "infinity" is an invalid QDate.
std::optional<QDate> dayIn(const RowReader& read, const Json& value) {
  try {
    return storedDayOf(value);
  } catch (const std::invalid_argument& error) {
    read.refuse("instalments", error.what());
  }
}

// An absent member is read as null, so a missing "n" becomes 0 and a missing "paid_on" means
// unpaid. Faults inside the plan are all reported under "instalments", the column that holds it.
Instalment instalmentOf(const RowReader& read, const Json& object) {
  if (!object.is_object()) read.refuse("instalments", "expected an object, got " + object.dump());
  // Must outlive the references that member returns for absent keys.
  const Json none;
  const auto member = [&](const char* key) -> const Json& { return object.contains(key) ? object[key] : none; };
  const std::optional<QDate> due = dayIn(read, member("due"));
  if (!due) read.refuse("instalments", "an instalment has no due day: " + object.dump());
  const std::optional<QDate> paidOn = dayIn(read, member("paid_on"));
  return Instalment{.n = truncatedOf(read, "instalments", member("n"), 0),
                    .due = *due,
                    .amount = amountOf(read, "instalments", member("amount")),
                    .paidOn = paidOn && paidOn->isValid() ? paidOn : std::nullopt};
}

}  // namespace

Json TaxAgreementCodec::toRow(const TaxAgreement& a) const {
  Json plan = Json::array();
  for (const Instalment& instalment : a.instalments) {
    Json object{{"n", instalment.n}, {"due", isoOf(instalment.due)}, {"amount", instalment.amount}};
    // The key is left out when unpaid, not written as null; instalmentOf reads both the same way.
    if (instalment.paidOn) object["paid_on"] = isoOf(*instalment.paidOn);
    plan.push_back(std::move(object));
  }
  return Json{
      {"id", toJson(a.id)},
      {"company_id", toJson(a.companyId)},
      {"number", toJson(a.number)},
      {"tax_kind", toJson(a.taxKind)},
      {"signed_on", isoOf(a.signedOn)},
      {"total", a.total},
      {"down_percent", a.downPercent},
      {"months", a.months},
      {"first_due", isoOf(a.firstDue)},
      {"instalments", std::move(plan)},
      {"status", toJson(toName(a.status))},
      {"note", toJson(a.note)},
  };
}

// A null "months" becomes 12, and null text in "number", "tax_kind" or "note" becomes an empty
// string.
TaxAgreement TaxAgreementCodec::fromRow(const Json& row) const {
  const RowReader read(row, "tax_agreements");
  TaxAgreement a{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .number = read.optionalText("number").value_or(QString()),
      .taxKind = read.optionalText("tax_kind").value_or(QString()),
      .signedOn = storedRequiredDay(read, "signed_on"),
      .total = amountOf(read, "total", read.column("total")),
      .downPercent = amountOf(read, "down_percent", read.column("down_percent")),
      .months = truncatedOf(read, "months", read.column("months"), 12),
      .firstDue = storedRequiredDay(read, "first_due"),
  };
  // A null plan leaves the agreement without instalments; otherwise they keep the array's order,
  // and one bad instalment refuses the row.
  const Json& plan = read.column("instalments");
  if (!plan.is_null()) {
    if (!plan.is_array()) read.refuse("instalments", "expected an array, got " + plan.dump());
    for (const Json& object : plan) a.instalments << instalmentOf(read, object);
  }
  a.status = parseAgreementStatus(read.optionalText("status"));
  a.note = read.optionalText("note").value_or(QString());
  return a;
}

}  // namespace vt
