/*
 * Turns a car into editable text and back for the vehicle editor. VehicleFields::of fills the
 * fields from a stored car or with a new car's defaults, problems() checks what was typed, and
 * toAsset() builds the asset to save. toAsset() reports no errors itself, so problems() has to
 * come back empty first. Fuel and gearbox keep their stored Albanian text throughout; shown()
 * translates them for display only.
 */
#include "features/rentacar/presentation/vehicle_form.h"

#include "features/rentacar/rentacar_texts.h"
#include "platform/l10n/inline_text.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"

namespace vt {

namespace {

// The vehicles category's years: one over its yearly rate of 20 %.
constexpr int kVehicleYears = 5;

// Blank, fractional or out-of-range text gives no value: " 5 " is 5, while "5.5" and "" are
// nullopt, so the caller chooses the fallback.
std::optional<int> wholeOf(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// Blank is tested before parsing so that an empty field reads as required and not as a bad number.
// Zero passes; only amounts below it are negative.
std::optional<RentalForm::Problem> amountProblem(const QString& text) {
  if (text.trimmed().isEmpty()) return RentalForm::Problem::required;
  const std::optional<double> value = parseAmountOrNull(text);
  if (!value) return RentalForm::Problem::notANumber;
  if (*value < 0) return RentalForm::Problem::negative;
  return std::nullopt;
}

}  // namespace

// shown() uses a fuel's position here as its index into fuelTexts. A fuel added or moved here
// needs the same change there, or the lookup picks the wrong text or runs past the table.
const QList<QString>& VehicleFields::fuels() {
  static const QList<QString> list{QStringLiteral("Benzinë"), QStringLiteral("Naftë"), QStringLiteral("Hibrid"),
                                   QStringLiteral("Elektrik"), QStringLiteral("Gaz")};
  return list;
}

const QList<QString>& VehicleFields::gearboxes() {
  static const QList<QString> list{QStringLiteral("Manual"), QStringLiteral("Automatik")};
  return list;
}

QString VehicleFields::shown(const QString& stored, const AppL10n& l10n) {
  namespace texts = rentacar_texts;
  // In the order of fuels(), then of gearboxes().
  static const InlineText* const fuelTexts[] = {&texts::fuelPetrol, &texts::fuelDiesel, &texts::fuelHybrid,
                                                &texts::fuelElectric, &texts::fuelGas};
  static const InlineText* const gearboxTexts[] = {&texts::gearboxManual, &texts::gearboxAutomatic};
  // The match is exact, including case: "Naftë" is at 1, which gives fuelDiesel, "Diesel" in
  // English.
  if (const qsizetype at = fuels().indexOf(stored); at >= 0) return fuelTexts[at]->in(l10n);
  if (const qsizetype at = gearboxes().indexOf(stored); at >= 0) return gearboxTexts[at]->in(l10n);
  return stored;
}

VehicleFields VehicleFields::of(const std::optional<FixedAsset>& car, const QDate& today) {
  // The daily rate is left empty, so problems() asks for it before a new car can be saved.
  if (!car)
    return VehicleFields{.cost = formatNumber(0),
                         .seats = QStringLiteral("5"),
                         .usefulLife = QString::number(kVehicleYears),
                         .purchaseDate = today,
                         .fuelType = QStringLiteral("Benzinë"),
                         .gearbox = QStringLiteral("Manual")};
  // A missing odometer reading becomes an empty field, not "0", so that it stays missing when
  // saved unchanged.
  return VehicleFields{.name = car->name,
                       .plate = car->plate,
                       .vin = car->vin,
                       .dailyRate = formatNumber(car->dailyRate),
                       .cost = formatNumber(car->cost),
                       .odometer = car->odometer ? QString::number(*car->odometer) : QString(),
                       .seats = QString::number(car->seats.value_or(5)),
                       .usefulLife = QString::number(car->usefulLifeYears),
                       .note = car->note,
                       .purchaseDate = car->purchaseDate,
                       .vehicleClass = car->vehicleClass,
                       .fuelType = car->fuelType,
                       .gearbox = car->gearbox};
}

// Useful life and seats are not checked here, because toAsset() has an answer for text it cannot
// read: 5 years, and no seat count.
VehicleFields::Problems VehicleFields::problems() const {
  Problems found;
  if (name.trimmed().isEmpty()) found.name = RentalForm::Problem::required;
  if (plate.trimmed().isEmpty()) found.plate = RentalForm::Problem::required;
  found.dailyRate = amountProblem(dailyRate);
  found.cost = amountProblem(cost);
  // Only the flag matters here; the reading itself is taken again in toAsset().
  bool unreadable = false;
  RentalForm::readKm(odometer, &unreadable);
  if (unreadable) found.odometer = RentalForm::Problem::notANumber;
  return found;
}

FixedAsset VehicleFields::toAsset(const std::optional<FixedAsset>& edited, const QString& companyId,
                                  const QString& id) const {
  // What the form has no field for, such as residual value, accumulated depreciation and service,
  // is copied from the edited car; a value left out here would be reset by every edit. The id
  // argument counts only for a new car. Plate and VIN are stored in capitals: " 01-234-ab "
  // becomes "01-234-AB".
  return FixedAsset{.id = edited ? edited->id : id,
                    .companyId = companyId,
                    .name = name.trimmed(),
                    .purchaseDate = purchaseDate,
                    .cost = cents(parseAmount(cost)),
                    .usefulLifeYears = wholeOf(usefulLife).value_or(kVehicleYears),
                    .category = AssetCategory::vehicles,
                    .account = edited ? edited->account : QStringLiteral("0400"),
                    .residualValue = edited ? edited->residualValue : 0,
                    .depreciatedThrough = edited ? edited->depreciatedThrough : std::nullopt,
                    .accumulated = edited ? edited->accumulated : 0,
                    .isDisposed = false,
                    .plate = plate.trimmed().toUpper(),
                    .vin = vin.trimmed().toUpper(),
                    .odometer = RentalForm::readKm(odometer),
                    .note = note.trimmed(),
                    .vehicleClass = vehicleClass,
                    .dailyRate = cents(parseAmount(dailyRate)),
                    .fuelType = fuelType,
                    .gearbox = gearbox,
                    .seats = wholeOf(seats),
                    .serviceUntil = edited ? edited->serviceUntil : std::nullopt,
                    .serviceNote = edited ? edited->serviceNote : QString()};
}

}  // namespace vt
