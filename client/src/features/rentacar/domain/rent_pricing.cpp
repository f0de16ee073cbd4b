/*
 * Proposes the price of a rental and checks rentals for contract number, overlap and value ranges.
 * For a price, each rule passes through appliesTo, and compete keeps one winner per kind before
 * the rate, discount and extras are filled in. The rental checks work on the list they are handed
 * and keep no state, so their answers are only as current as that list.
 */
#include "features/rentacar/domain/rent_pricing.h"

#include <utility>

#include "platform/utils/money_format.h"

namespace vt {

namespace {

// A rule that names both a car and a class ranks as a car rule, though appliesTo still demands
// that both match.
int specificity(const PriceRule& rule) {
  if (!rule.vehicleId.isEmpty()) return 3;
  if (!rule.vehicleClass.isEmpty()) return 2;
  return 1;
}

// The >= is what lets the later of two equal rules win; with > the first would stay. `winner` is
// the caller's own pointer into the rules list, so it is valid only as long as that list.
void compete(const PriceRule& rule, const PriceRule*& winner) {
  if (!winner || specificity(rule) >= specificity(*winner)) winner = &rule;
}

}  // namespace

bool PriceRule::appliesTo(const FixedAsset& vehicle, const QDateTime& pickup, int days) const {
  if (!active) return false;
  if (days < minDays) return false;
  if (!vehicleId.isEmpty() && vehicleId != vehicle.id) return false;
  if (!vehicleClass.isEmpty() && vehicleClass != vehicle.vehicleClass) return false;
  // Both bounds are inclusive: with `to` on 31 August, a pickup at 23:00 that day still qualifies,
  // however late the car comes back.
  const QDate day = pickup.date();
  if (from && day < *from) return false;
  if (to && day > *to) return false;
  return true;
}

RentQuote RentPricing::quote(const FixedAsset& vehicle, int days, const QDateTime& pickup,
                             const RentSettings& settings, std::optional<double> baseRate,
                             const QList<QString>& chosen) {
  const PriceRule* seasonal = nullptr;
  const PriceRule* discount = nullptr;
  for (const PriceRule& rule : settings.rules) {
    if (!rule.appliesTo(vehicle, pickup, days)) continue;
    compete(rule, rule.kind == PriceRuleKind::seasonal ? seasonal : discount);
  }
  RentQuote result{.dailyRate = baseRate.value_or(vehicle.dailyRate)};
  // A typed rate shuts out the seasonal rule together with its note, even when the typed rate is
  // 0. The discount below applies either way and is returned as a percentage, not taken off
  // dailyRate.
  if (seasonal && !baseRate) {
    result.dailyRate = seasonal->dailyRate;
    result.rateNote = seasonal->name;
  }
  if (discount) {
    result.discountPercent = discount->percentOff;
    result.discountNote = discount->name;
  }
  // Lines follow the order of `chosen`. A name the settings don't hold adds nothing, and a name
  // chosen twice is charged twice.
  for (const QString& name : chosen) {
    for (const RentExtra& extra : settings.extras) {
      if (extra.name != name) continue;
      // A per-day extra at 5 for 3 days gives an amount of 15, with the days and the unit price
      // written into its name.
      if (extra.perDay)
        result.extras.append(ExtraLine{
            .name = extra.name + QStringLiteral(" · ") + QString::number(days) + QStringLiteral(" × ") +
                    formatMoney(extra.price),
            .amount = cents(extra.price * days)});
      else
        result.extras.append(ExtraLine{.name = extra.name, .amount = cents(extra.price)});
      // Only the first extra of that name counts, should the settings hold two.
      break;
    }
  }
  return result;
}

// With QV-2025-00009 and QV-2025-00012 in the list, a 2025 date gives QV-2025-00013; an empty list
// gives 00001. Numbers are compared as integers, so 100000 follows 99999 and still ranks above it.
// Nothing is reserved: two calls on the same list give the same number.
QString RentalRules::nextNumber(const QList<VehicleRental>& rentals, const QDateTime& date) {
  const QString prefix = QStringLiteral("QV-%1-").arg(date.date().year());
  qint64 highest = 0;
  for (const VehicleRental& rental : rentals) {
    if (!rental.number.startsWith(prefix)) continue;
    bool ok = false;
    const qint64 value = rental.number.mid(prefix.size()).toLongLong(&ok);
    if (ok && value > highest) highest = value;
  }
  return prefix + QStringLiteral("%1").arg(highest + 1, 5, 10, QLatin1Char('0'));
}

namespace {

// These two overloads let clashAmong walk a list of rentals and a list of pointers with the same
// code; the pointers must not be null.
const VehicleRental& held(const VehicleRental& rental) { return rental; }
const VehicleRental& held(const VehicleRental* rental) { return *rental; }

template <class Rentals>
std::optional<VehicleRental> clashAmong(const Rentals& rentals, const VehicleRental& rental) {
  if (!rental.isLive()) return std::nullopt;
  const QDateTime end = rental.returnedAt ? *rental.returnedAt : rental.dueAt;
  const VehicleRental* found = nullptr;
  for (const auto& each : rentals) {
    const VehicleRental& other = held(each);
    if (other.id == rental.id || other.assetId != rental.assetId || !other.isLive()) continue;
    const QDateTime otherEnd = other.returnedAt ? *other.returnedAt : other.dueAt;
    // Strict comparisons on both sides: a car returned at 10:00 can go out again at 10:00, while a
    // pickup at 09:59 clashes.
    if (!(other.pickedAt < end && otherEnd > rental.pickedAt)) continue;
    if (!found || other.pickedAt > found->pickedAt) found = &other;
  }
  // Returns a copy, so the result doesn't depend on the list staying alive.
  return found ? std::optional<VehicleRental>(*found) : std::nullopt;
}

}  // namespace

std::optional<VehicleRental> RentalRules::clashOf(const QList<VehicleRental>& rentals, const VehicleRental& rental) {
  return clashAmong(rentals, rental);
}

std::optional<VehicleRental> RentalRules::clashOf(const QList<const VehicleRental*>& rentals,
                                                  const VehicleRental& rental) {
  return clashAmong(rentals, rental);
}

namespace {

// The most an amount holds: 2^53 cents, the last a double holds to the cent.
constexpr double kMostAmount = 90071992547409.92;

QString outOfRange(const char* column, double value) {
  return QString::fromLatin1(column) + QStringLiteral(" is out of range: ") + QString::number(value);
}

// Instants are compared, so a local time is judged by its UTC moment: 00:30 on 1 January 1900 at
// UTC+1 still falls in 1899 and is refused.
bool inYears(const QDateTime& at) {
  static const QDateTime first(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
  static const QDateTime after(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC);
  return at >= first && at < after;
}

}  // namespace

// Reports the first fault met, in the order of the checks below, not a full list.
std::optional<QString> RentalRules::faultOf(const VehicleRental& rental) {
  const std::pair<const char*, double> amounts[] = {
      {"daily_rate", rental.dailyRate}, {"deposit", rental.deposit}, {"extras", rental.extras}};
  // The range test is negated on purpose: each comparison with NaN is false, so NaN is refused as
  // well. Rewriting it as value < 0 || value > kMostAmount would let NaN through.
  for (const auto& [column, value] : amounts)
    if (!(value >= 0 && value <= kMostAmount)) return outOfRange(column, value);
  if (!(rental.discountPercent >= 0 && rental.discountPercent <= 100))
    return outOfRange("discount_percent", rental.discountPercent);
  for (const ExtraLine& line : rental.extrasItems)
    if (!(line.amount >= 0 && line.amount <= kMostAmount)) return outOfRange("extras_items", line.amount);
  const std::pair<const char*, std::optional<int>> kms[] = {
      {"km_out", rental.kmOut}, {"km_in", rental.kmIn}, {"km_limit", rental.kmLimit}};
  for (const auto& [column, km] : kms)
    if (km && (*km < 0 || *km > kMaxKm)) return outOfRange(column, *km);
  const std::pair<const char*, std::optional<QDateTime>> times[] = {
      {"picked_at", rental.pickedAt}, {"due_at", rental.dueAt}, {"returned_at", rental.returnedAt}};
  for (const auto& [column, at] : times)
    if (at && at->isValid() && !inYears(*at))
      return QString::fromLatin1(column) + QStringLiteral(" is out of range: ") + at->toString(Qt::ISODate);
  // A due time equal to the pickup is refused, whereas the next check accepts a return at the very
  // moment of pickup.
  if (rental.pickedAt.isValid() && rental.dueAt.isValid() && !(rental.dueAt > rental.pickedAt))
    return QStringLiteral("due_at is not after picked_at");
  if (rental.returnedAt && rental.returnedAt->isValid() && *rental.returnedAt < rental.pickedAt)
    return QStringLiteral("returned_at is before picked_at");
  if (rental.kmIn && rental.kmOut && *rental.kmIn < *rental.kmOut) return QStringLiteral("km_in is below km_out");
  return std::nullopt;
}

}  // namespace vt
