/*
 * Holds the editor's state as editable text and turns it into a rental that can be stored. The
 * constructor fills the fields from a stored rental or from defaults, and the change methods then
 * recompute the price and km limit from the car and the times. Quoting, clash checking and problem
 * reporting read those same fields without changing them, so they can run after any edit. Saving
 * goes through toRental, which needs a quote, no problems and no clash before it builds a result.
 */
#include "features/rentacar/presentation/rental_form.h"

#include <algorithm>
#include <cmath>

#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"

namespace vt {

namespace {

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;
// A pickup further ahead than this opens a new rental as a reservation.
constexpr qint64 kReservedAhead = 2 * kHour;

// No reading becomes empty text, which readKm turns back into none, so an absent value survives
// the trip through the form.
QString kmText(std::optional<int> km) { return km ? QString::number(*km) : QString(); }

// An extra line's name up to " · ", where a per-day extra's sum begins.
QString extraName(const QString& line) {
  const qsizetype dot = line.indexOf(QStringLiteral(" · "));
  return dot < 0 ? line : line.left(dot);
}

// What is wrong with an amount that may be left empty: unreadable or below 0.
std::optional<RentalForm::Problem> optionalAmountProblem(const QString& text) {
  // Blank passes here, so a caller that needs a value has to test for blank first, as problems()
  // does for the price. Zero passes too.
  if (text.trimmed().isEmpty()) return std::nullopt;
  const std::optional<double> value = parseAmountOrNull(text);
  if (!value) return RentalForm::Problem::notANumber;
  if (*value < 0) return RentalForm::Problem::negative;
  return std::nullopt;
}

}  // namespace

RentalForm::RentalForm(Opening opening)
    : settings_(std::move(opening.settings)), rentals_(std::move(opening.rentals)), edited_(std::move(opening.rental)) {
  // The map stores addresses of rows inside rentals_, so that list must stay unchanged for as long
  // as the map is used.
  for (const VehicleRental& rental : rentals_) rentalsByCar_[rental.assetId].append(&rental);
  for (FixedAsset& asset : opening.assets)
    if (asset.category == AssetCategory::vehicles && !asset.isDisposed) cars_.append(std::move(asset));
  // A stable sort leaves cars with equal titles in the order they were given.
  std::stable_sort(cars_.begin(), cars_.end(),
                   [](const FixedAsset& a, const FixedAsset& b) { return a.title() < b.title(); });
  places_ = settings_.locations;
  // At least one place must exist, because a new rental takes places_.front() below.
  if (places_.isEmpty())
    places_ = {opening.companyCity.trimmed().isEmpty() ? QStringLiteral("Prishtinë") : opening.companyCity};

  const QDateTime& now = opening.now;
  if (edited_) {
    const VehicleRental& r = *edited_;
    carId = r.assetId;
    partnerId = r.partnerId;
    customerName = r.partnerName;
    idNumber = r.idNumber;
    driverLicense = r.driverLicense;
    phone = r.phone;
    secondDriver = r.secondDriver;
    pickup = r.pickedAt;
    due = r.dueAt;
    reservation = r.status == RentalStatus::reserved;
    price = formatNumber(r.dailyRate);
    // Marking the stored rate as typed makes refreshRate leave it alone, so opening or re-dating
    // an old rental does not reprice it. Choosing a car lifts this.
    priceTyped = true;
    deposit = formatNumber(r.deposit);
    kmOut = kmText(r.kmOut);
    kmLimit = kmText(r.kmLimit);
    fuelOut = r.fuelOut.isEmpty() ? QStringLiteral("4/4") : r.fuelOut;
    pickupPlace = r.pickupPlace;
    returnPlace = r.returnPlace;
    conditionOut = r.conditionOut;
    abroadAllowed = r.abroadAllowed;
    note = r.note;
    // Stored lines may carry a sum after the name, while quote() and toggleExtra work with bare
    // names: "A · B" is kept as "A".
    for (const ExtraLine& line : r.extrasItems) chosenExtras.append(extraName(line.name));
  } else {
    carId = opening.vehicleId;
    if (opening.startOn) {
      pickup = QDateTime(*opening.startOn, QTime(10, 0));
    } else {
      const QTime time = now.time();
      // Integer division rounds down to the quarter hour and drops the seconds: at 14:38, 38 / 15
      // is 2, giving 14:30.
      pickup = QDateTime(now.date(), QTime(time.hour(), time.minute() / 15 * 15));
    }
    due = pickup.addSecs(kDay);
    // With a picked day of today, opening at 07:30 leaves 9000 seconds until 10:00, more than
    // 7200, so it is a reservation. At 08:00 exactly it is not, unless one was asked for.
    reservation = opening.reserve || now.secsTo(pickup) > kReservedAhead;
    deposit = formatNumber(settings_.defaultDeposit);
    if (const FixedAsset* chosen = car()) kmOut = kmText(chosen->odometer);
    fuelOut = QStringLiteral("4/4");
    pickupPlace = places_.front();
    returnPlace = places_.front();
  }
  // This has to come after the car, pickup and return are set, since the rate depends on all
  // three.
  refreshRate();
  if (!edited_) refreshKmLimit();
}

const QList<QString>& RentalForm::fuelLevels() {
  static const QList<QString> levels{QStringLiteral("1/4"), QStringLiteral("1/2"), QStringLiteral("3/4"),
                                     QStringLiteral("4/4")};
  return levels;
}

const FixedAsset* RentalForm::car() const {
  if (carId.isEmpty()) return nullptr;
  // The pointer returned leads into cars_, which is not altered after construction.
  const auto found = std::find_if(cars_.begin(), cars_.end(), [&](const FixedAsset& c) { return c.id == carId; });
  return found == cars_.end() ? nullptr : &*found;
}

int RentalForm::days() const { return VehicleRental::daysBetween(pickup, due); }

void RentalForm::refreshRate() {
  const FixedAsset* chosen = car();
  // Without a listed car the old price text stays as it is.
  if (!chosen || priceTyped) return;
  price = formatNumber(RentPricing::quote(*chosen, days(), pickup, settings_).dailyRate);
}

void RentalForm::refreshKmLimit() {
  // An edited rental keeps its agreed limit when its times move, and a setting of zero or less
  // leaves the field untouched.
  if (edited_ || settings_.kmPerDay <= 0) return;
  // Widened to 64 bits before multiplying so a large product cannot overflow. At 200 km per day, 3
  // days give 600. In a new rental this replaces a limit typed by hand.
  kmLimit = QString::number(static_cast<qint64>(settings_.kmPerDay) * days());
}

void RentalForm::chooseCar(const QString& id) {
  carId = id;
  // A price typed for the previous car no longer applies. The flag must drop before refreshRate,
  // which would otherwise return early.
  priceTyped = false;
  refreshRate();
  if (const FixedAsset* chosen = car(); chosen && kmOut.trimmed().isEmpty() && chosen->odometer)
    kmOut = kmText(chosen->odometer);
}

void RentalForm::typePrice(const QString& text) {
  price = text;
  priceTyped = true;
}

void RentalForm::setPickup(const QDateTime& at) {
  // The span must be measured before pickup is overwritten. From 10:00 to 10:30 it is 1800
  // seconds, under an hour, so a full day is used; a return before the pickup is handled the same
  // way.
  qint64 span = pickup.secsTo(due);
  if (span < kHour) span = kDay;
  pickup = at;
  due = at.addSecs(span);
  refreshRate();
  refreshKmLimit();
}

void RentalForm::setDue(const QDateTime& at) {
  // Taken as given, even when it is not after the pickup; problems() reports that case.
  due = at;
  refreshRate();
  refreshKmLimit();
}

void RentalForm::chooseCustomer(const Partner& partner) {
  partnerId = partner.id;
  customerName = partner.name;
  // Details missing from the partner leave the form's current text in place.
  if (!partner.idNumber.isEmpty()) idNumber = partner.idNumber;
  if (!partner.licenseNumber.isEmpty()) driverLicense = partner.licenseNumber;
  if (!partner.phone.isEmpty()) phone = partner.phone;
}

void RentalForm::toggleExtra(const QString& name) {
  // removeAll returns how many entries it removed, so zero means the extra was not chosen and is
  // now added.
  if (!chosenExtras.removeAll(name)) chosenExtras.append(name);
}

std::optional<RentQuote> RentalForm::quote() const {
  const FixedAsset* chosen = car();
  if (!chosen) return std::nullopt;
  std::optional<double> base;
  // The base is passed only for a typed price; otherwise it stays empty and the pricing rules set
  // the rate.
  if (priceTyped) base = parseAmount(price);
  return RentPricing::quote(*chosen, days(), pickup, settings_, base, chosenExtras);
}

std::optional<VehicleRental> RentalForm::quoted() const {
  const std::optional<RentQuote> priced = quote();
  if (!priced) return std::nullopt;
  // Carries no id, car or customer, so it serves for showing sums and not for saving.
  return VehicleRental{.pickedAt = pickup,
                       .dueAt = due,
                       .dailyRate = priced->dailyRate,
                       .discountPercent = priced->discountPercent,
                       .discountNote = priced->discountNote,
                       .extrasItems = priced->extras};
}

std::optional<VehicleRental> RentalForm::clash() const {
  if (carId.isEmpty()) return std::nullopt;
  // The edited rental's id goes along so that it is not matched against itself. A car without
  // rentals yields an empty list from value().
  return RentalRules::clashOf(rentalsByCar_.value(carId), VehicleRental{.id = edited_ ? edited_->id : QString(),
                                                      .assetId = carId,
                                                      .pickedAt = pickup,
                                                      .dueAt = due,
                                                      .status = RentalStatus::reserved});
}

std::optional<int> RentalForm::readKm(const QString& text, bool* unreadable) {
  // Cleared on each call, so a caller can reuse one flag for several fields.
  if (unreadable) *unreadable = false;
  QString digits = text.trimmed();
  if (digits.isEmpty()) return std::nullopt;
  digits.remove(QLatin1Char(' '));
  digits.remove(QChar(0x00A0));
  // Points are always taken as grouping, so "12.500" and "12 500" both read as 12500.
  digits.remove(QLatin1Char('.'));
  bool ok = false;
  const int km = digits.toInt(&ok);
  // toInt also reports failure for numbers too large for an int, so overflow ends up as
  // unreadable.
  if (!ok || km < 0 || km > RentalRules::kMaxKm) {
    if (unreadable) *unreadable = true;
    return std::nullopt;
  }
  return km;
}

RentalForm::Problems RentalForm::problems() const {
  Problems found;
  // Tests the list and not just the id, so a rental whose car has since been disposed needs
  // another car.
  if (!car()) found.car = Problem::required;
  if (price.trimmed().isEmpty())
    found.price = Problem::required;
  else
    found.price = optionalAmountProblem(price);
  if (!(due > pickup)) found.due = Problem::notAfterStart;
  if (partnerId.isEmpty()) found.customer = Problem::required;
  if (customerName.trimmed().isEmpty()) found.customerName = Problem::required;
  // A reservation can be saved without a licence; a handover cannot.
  if (!reservation && driverLicense.trimmed().isEmpty()) found.driverLicense = Problem::required;
  found.deposit = optionalAmountProblem(deposit);
  bool unreadable = false;
  readKm(kmOut, &unreadable);
  // This must be checked before the next readKm call resets the flag. A reservation ignores the
  // field because toRental does not store it.
  if (!reservation && unreadable) found.kmOut = Problem::notANumber;
  readKm(kmLimit, &unreadable);
  if (unreadable) found.kmLimit = Problem::notANumber;
  return found;
}

std::optional<VehicleRental> RentalForm::toRental(const QString& companyId, const QString& id) const {
  const std::optional<RentQuote> priced = quote();
  if (!priced || problems().any() || clash()) return std::nullopt;
  // Starting from the stored rental keeps whatever fields the form does not set. In that case the
  // id parameter goes unused.
  VehicleRental rental = edited_ ? *edited_ : VehicleRental{.id = id};
  rental.companyId = companyId;
  rental.assetId = carId;
  rental.partnerId = partnerId;
  rental.partnerName = customerName.trimmed();
  rental.idNumber = idNumber.trimmed();
  rental.driverLicense = driverLicense.trimmed();
  rental.phone = phone.trimmed();
  rental.secondDriver = secondDriver.trimmed();
  rental.pickedAt = pickup;
  rental.dueAt = due;
  rental.dailyRate = priced->dailyRate;
  rental.discountPercent = priced->discountPercent;
  rental.discountNote = priced->discountNote;
  rental.extrasItems = priced->extras;
  rental.deposit = cents(parseAmount(deposit));
  // Mileage and fuel at departure belong to a handover, so a reservation drops them even if the
  // fields hold text.
  rental.kmOut = reservation ? std::nullopt : readKm(kmOut);
  rental.kmLimit = readKm(kmLimit);
  rental.fuelOut = reservation ? QString() : fuelOut;
  // The result is either reserved or open, so no values from a return may remain on it.
  rental.fuelIn.clear();
  rental.conditionIn.clear();
  rental.kmIn.reset();
  rental.pickupPlace = pickupPlace;
  rental.returnPlace = returnPlace;
  rental.conditionOut = conditionOut.trimmed();
  rental.note = note.trimmed();
  rental.abroadAllowed = abroadAllowed;
  rental.status = reservation ? RentalStatus::reserved : RentalStatus::open;
  return rental;
}

}  // namespace vt
