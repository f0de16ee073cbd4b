/*
 * Translates a FixedAsset to a "fixed_assets" row and back. The two directions mirror each other
 * column by column, with helpers that keep an absent optional value apart from zero. Reading is
 * stricter than writing: required columns and numbers are checked through RowReader, while some
 * absent values get defaults and one old account code is replaced.
 */
#include "features/assets/data/fixed_asset_codec.h"

#include <cmath>

#include "features/ledger/domain/account_codes.h"
#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"
#include "platform/data/stored_day.h"

namespace vt {

namespace {

Json dayOrNull(const std::optional<QDate>& day) { return day ? isoOf(*day) : Json(nullptr); }

// Keeps "not known" distinct from 0: an empty odometer becomes null, while a reading of 0 stays 0.
template <class T>
Json numberOrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Null is none; a fraction is dropped towards zero. A number no int can hold
// is refused rather than converted.
std::optional<int> wholeOrNone(const RowReader& read, const char* key) {
  if (read.column(key).is_null()) return std::nullopt;
  // Truncation comes before the range check, so 12.9 gives 12 and 2147483647.5 still fits as
  // 2147483647.
  const double value = std::trunc(read.number(key));
  // Written as a negated "inside the range" so that NaN, which fails every comparison, is refused
  // too. The bounds are those of a 32-bit int; converting a double outside them would be undefined
  // behaviour.
  if (!(value >= -2147483648.0 && value <= 2147483647.0))
    read.refuse(key, "out of range: " + read.column(key).dump());
  return static_cast<int>(value);
}

// Checks for null first, so a sale without a price stays without one instead of becoming a sale at
// 0.
std::optional<double> numberOrNone(const RowReader& read, const char* key) {
  if (read.column(key).is_null()) return std::nullopt;
  return read.number(key);
}

// Land was once stored on an account the chart does not hold, where it fell
// out of every statement.
QString accountOf(const QString& stored) {
  // Only reading corrects the code. The row itself keeps the old account until the asset is next
  // saved, when toRow writes the corrected one.
  return stored == accounts::kLandOutsideChart ? accounts::kLandAndBuildings : stored;
}

}  // namespace

// A new field of FixedAsset has to be added both here and in fromRow; left out here, its value
// would be lost on the next load.
Json FixedAssetCodec::toRow(const FixedAsset& asset) const {
  return Json{
      {"id", toJson(asset.id)},
      {"company_id", toJson(asset.companyId)},
      {"name", toJson(asset.name)},
      {"purchase_date", isoOf(asset.purchaseDate)},
      {"cost", asset.cost},
      {"useful_life_years", asset.usefulLifeYears},
      {"category", toJson(toName(asset.category))},
      {"account", toJson(asset.account)},
      {"residual_value", asset.residualValue},
      {"depreciated_through", dayOrNull(asset.depreciatedThrough)},
      {"accumulated", asset.accumulated},
      {"is_disposed", asset.isDisposed},
      {"plate", toJson(asset.plate)},
      {"vin", toJson(asset.vin)},
      {"odometer", numberOrNull(asset.odometer)},
      {"sold_on", dayOrNull(asset.soldOn)},
      {"sold_price", numberOrNull(asset.soldPrice)},
      {"sold_to", toJson(asset.soldTo)},
      {"note", toJson(asset.note)},
      {"vehicle_class", toJson(asset.vehicleClass)},
      {"daily_rate", asset.dailyRate},
      {"fuel_type", toJson(asset.fuelType)},
      {"gearbox", toJson(asset.gearbox)},
      {"seats", numberOrNull(asset.seats)},
      {"service_until", dayOrNull(asset.serviceUntil)},
      {"service_note", toJson(asset.serviceNote)},
  };
}

FixedAsset FixedAssetCodec::fromRow(const Json& row) const {
  const RowReader read(row, "fixed_assets");
  // Designated initialisers must follow the order in which FixedAsset declares its members. An
  // absent useful life reads as 5 years and an absent account as "0300", whatever the category
  // says.
  return FixedAsset{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .name = read.requiredText("name"),
      .purchaseDate = storedRequiredDay(read, "purchase_date"),
      .cost = read.number("cost"),
      .usefulLifeYears = read.wholeNumber("useful_life_years", 5),
      .category = parseAssetCategory(read.optionalText("category")),
      .account = accountOf(read.textOr("account", QStringLiteral("0300"))),
      .residualValue = read.number("residual_value"),
      .depreciatedThrough = storedDay(read, "depreciated_through"),
      .accumulated = read.number("accumulated"),
      .isDisposed = read.flag("is_disposed", false),
      .plate = read.textOr("plate"),
      .vin = read.textOr("vin"),
      .odometer = wholeOrNone(read, "odometer"),
      .soldOn = storedDay(read, "sold_on"),
      .soldPrice = numberOrNone(read, "sold_price"),
      .soldTo = read.textOr("sold_to"),
      .note = read.textOr("note"),
      .vehicleClass = read.textOr("vehicle_class"),
      .dailyRate = read.number("daily_rate"),
      .fuelType = read.textOr("fuel_type"),
      .gearbox = read.textOr("gearbox"),
      .seats = wholeOrNone(read, "seats"),
      .serviceUntil = storedDay(read, "service_until"),
      .serviceNote = read.textOr("service_note"),
  };
}

}  // namespace vt
