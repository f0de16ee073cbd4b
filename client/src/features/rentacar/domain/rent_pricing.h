#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/rent_settings.h"
#include "features/rentacar/domain/vehicle_rental.h"

namespace vt {

// The price proposed for one rental.
struct RentQuote {
  double dailyRate = 0;
  double discountPercent = 0;
  QString discountNote{};
  // The seasonal rule that set the rate; empty when none did.
  QString rateNote{};
  QList<ExtraLine> extras{};

  bool operator==(const RentQuote&) const = default;
};

namespace RentPricing {

// The rate (a typed `baseRate` over the seasonal rule over the car's own),
// the best discount rule and the `chosen` extras priced for `days`. Among
// applicable rules of one kind the most specific wins (one car over a class
// over all cars), and among equals the later one in the list.
RentQuote quote(const FixedAsset& vehicle, int days, const QDateTime& pickup, const RentSettings& settings,
                std::optional<double> baseRate = std::nullopt, const QList<QString>& chosen = {});

}  // namespace RentPricing

namespace RentalRules {

// "QV-<year of date>-" and one more than the highest number of that year
// among `rentals` (any status; a rest that is no number counts 0), padded
// to five digits.
QString nextNumber(const QList<VehicleRental>& rentals, const QDateTime& date);

// The live rental of `rental`'s car among `rentals` (of its company) whose
// time overlaps
// `rental`'s (the latest pickup when several do), for a live `rental`; none
// when the car is free. A rental ends at its return once it has one, else
// at its due time; rentals that only touch do not overlap, and a rental
// never clashes with itself.
std::optional<VehicleRental> clashOf(const QList<VehicleRental>& rentals, const VehicleRental& rental);
// The same among rentals held elsewhere.
std::optional<VehicleRental> clashOf(const QList<const VehicleRental*>& rentals, const VehicleRental& rental);

// The highest km a car or a rental records.
inline constexpr int kMaxKm = 10'000'000;

// What the hosted table refuses in `rental`, as "<column> <what>": a price,
// deposit, charge or extra below 0 or past 2^53 cents, a discount outside 0 to 100 %, km outside
// 0 to kMaxKm or in below out, a time outside the years 1900 to 9999 (UTC),
// an agreed return not after the pickup or a return before it. None for a
// rental it takes.
std::optional<QString> faultOf(const VehicleRental& rental);

}  // namespace RentalRules

// A live rental of a car refused because another live rental holds the car
// for some of that time; `number` is the other contract's.
class RentalClash : public std::runtime_error {
 public:
  explicit RentalClash(QString number)
      : std::runtime_error("This car is out on contract " + number.toStdString() + "."), number_(std::move(number)) {}
  const QString& number() const { return number_; }

 private:
  QString number_;
};

}  // namespace vt
