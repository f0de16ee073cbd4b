/*
 * Translates a vehicle rental to a JSON row of vehicle_rentals and back. Writing turns missing
 * values into null. Reading goes through small helpers that turn null into an empty value or a
 * default where the column may be empty, and refuse the row, naming the column, where the value is
 * required or has the wrong kind. A column added to one direction needs its counterpart in the
 * other.
 */
#include "features/rentacar/data/rentals_codec.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"

namespace vt {

namespace {

// Times are stored in UTC with milliseconds, whatever zone they carry: 10:00 at UTC+2 becomes
// 08:00:00.000Z. An invalid time becomes null.
Json instantOf(const QDateTime& time) {
  if (!time.isValid()) return nullptr;
  return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

Json wholeOrNull(const std::optional<int>& value) { return value ? Json(*value) : Json(nullptr); }

QString text(const RowReader& read, const char* key, const QString& fallback = {}) {
  return read.optionalText(key).value_or(fallback);
}

// Turns a parse error into a refusal that names the column. There is no return after refuse, so
// this relies on refuse not coming back.
std::optional<QDateTime> time(const RowReader& read, const char* key) {
  try {
    return dateOf(read.column(key));
  } catch (const std::invalid_argument& error) {
    read.refuse(key, error.what());
  }
}

// An optional time made mandatory: the dereference is reached only with a value, because refuse
// ends the call.
QDateTime requiredTime(const RowReader& read, const char* key) {
  const std::optional<QDateTime> value = time(read, key);
  if (!value) read.refuse(key, "is missing");
  return *value;
}

// Accepts any JSON number and cuts the fraction toward zero, so 120.0 gives 120 and 12.9 gives 12.
// Null means not recorded, which is different from 0.
std::optional<int> whole(const RowReader& read, const char* key) {
  const Json& value = read.column(key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_number()) read.refuse(key, "expected a number, got " + value.dump());
  const double truncated = std::trunc(value.get<double>());
  // The range is checked before the cast, since converting a double that doesn't fit an int is
  // undefined. Written as a negation, the test also refuses NaN, for which both comparisons are
  // false.
  if (!(truncated >= std::numeric_limits<int>::min() && truncated <= std::numeric_limits<int>::max()))
    read.refuse(key, "out of range: " + value.dump());
  return static_cast<int>(truncated);
}

// A null column is an empty list, and anything else that isn't a list refuses the row. Elements
// that aren't objects are skipped, so the result can be shorter than the stored list.
QList<ExtraLine> extraLines(const RowReader& read) {
  const Json& value = read.column("extras_items");
  QList<ExtraLine> lines;
  if (value.is_null()) return lines;
  // Only the first 80 bytes of the value go into the message, which keeps it short when the column
  // holds something large.
  if (!value.is_array()) read.refuse("extras_items", "expected a list, got " + value.dump().substr(0, 80));
  for (const Json& element : value) {
    if (!element.is_object()) continue;
    const RowReader line(element, "vehicle_rentals.extras_items");
    lines.append(ExtraLine{.name = text(line, "name"), .amount = line.number("amount")});
  }
  return lines;
}

}  // namespace

Json VehicleRentalCodec::toRow(const VehicleRental& r) const {
  Json items = Json::array();
  for (const ExtraLine& line : r.extrasItems) items.push_back(line.toJson());
  return Json{
      {"id", toJson(r.id)},
      {"company_id", toJson(r.companyId)},
      {"number", toJson(r.number)},
      {"asset_id", toJson(r.assetId)},
      {"partner_id", r.partnerId.isEmpty() ? Json(nullptr) : toJson(r.partnerId)},
      {"partner_name", toJson(r.partnerName)},
      {"id_number", toJson(r.idNumber)},
      {"driver_license", toJson(r.driverLicense)},
      {"phone", toJson(r.phone)},
      {"picked_at", instantOf(r.pickedAt)},
      {"due_at", instantOf(r.dueAt)},
      {"returned_at", r.returnedAt ? instantOf(*r.returnedAt) : Json(nullptr)},
      {"daily_rate", r.dailyRate},
      {"deposit", r.deposit},
      {"extras", r.extras},
      {"extras_note", toJson(r.extrasNote)},
      {"km_out", wholeOrNull(r.kmOut)},
      {"km_in", wholeOrNull(r.kmIn)},
      {"km_limit", wholeOrNull(r.kmLimit)},
      {"fuel_out", toJson(r.fuelOut)},
      {"fuel_in", toJson(r.fuelIn)},
      {"pickup_place", toJson(r.pickupPlace)},
      {"return_place", toJson(r.returnPlace)},
      {"condition_out", toJson(r.conditionOut)},
      {"condition_in", toJson(r.conditionIn)},
      {"abroad_allowed", r.abroadAllowed},
      {"status", toJson(toName(r.status))},
      {"payment_method", toJson(r.paymentMethod)},
      {"invoice_id", textOrNull(r.invoiceId)},
      {"note", toJson(r.note)},
      {"discount_percent", r.discountPercent},
      {"discount_note", toJson(r.discountNote)},
      {"extras_items", items},
      {"second_driver", toJson(r.secondDriver)},
  };
}

// The fields are read in the order written, so with several bad columns the first one listed is
// reported. The row needs an id, a company, an asset, a pickup time and a due time; a missing
// payment method is read as cash.
VehicleRental VehicleRentalCodec::fromRow(const Json& row) const {
  const RowReader read(row, "vehicle_rentals");
  return VehicleRental{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .number = text(read, "number"),
      .assetId = read.requiredText("asset_id"),
      .partnerId = text(read, "partner_id"),
      .partnerName = text(read, "partner_name"),
      .idNumber = text(read, "id_number"),
      .driverLicense = text(read, "driver_license"),
      .phone = text(read, "phone"),
      .pickedAt = requiredTime(read, "picked_at"),
      .dueAt = requiredTime(read, "due_at"),
      .returnedAt = time(read, "returned_at"),
      .dailyRate = read.number("daily_rate"),
      .deposit = read.number("deposit"),
      .extras = read.number("extras"),
      .extrasNote = text(read, "extras_note"),
      .kmOut = whole(read, "km_out"),
      .kmIn = whole(read, "km_in"),
      .kmLimit = whole(read, "km_limit"),
      .fuelOut = text(read, "fuel_out"),
      .fuelIn = text(read, "fuel_in"),
      .pickupPlace = text(read, "pickup_place"),
      .returnPlace = text(read, "return_place"),
      .conditionOut = text(read, "condition_out"),
      .conditionIn = text(read, "condition_in"),
      .abroadAllowed = read.flag("abroad_allowed", false),
      .status = rentalStatusOf(text(read, "status")),
      .paymentMethod = text(read, "payment_method", QStringLiteral("cash")),
      .invoiceId = read.optionalText("invoice_id"),
      .note = text(read, "note"),
      .discountPercent = read.number("discount_percent"),
      .discountNote = text(read, "discount_note"),
      .extrasItems = extraLines(read),
      .secondDriver = text(read, "second_driver"),
  };
}

}  // namespace vt
