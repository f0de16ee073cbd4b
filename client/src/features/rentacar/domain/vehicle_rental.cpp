/*
 * Holds the arithmetic and state rules of a rental: how many days are charged, what they cost and
 * when the car is held or late. Day counts feed the amounts, and each amount goes through cents()
 * before it enters the next step. The methods read the rental's fields and store nothing, and
 * copyWith() returns a changed copy.
 */
#include "features/rentacar/domain/vehicle_rental.h"

#include <cmath>

#include "platform/utils/money_format.h"

namespace vt {

Json ExtraLine::toJson() const { return Json{{"name", name.toStdString()}, {"amount", amount}}; }

QString toName(RentalStatus status) {
  switch (status) {
    case RentalStatus::reserved:
      return QStringLiteral("reserved");
    case RentalStatus::open:
      break;
    case RentalStatus::closed:
      return QStringLiteral("closed");
    case RentalStatus::cancelled:
      return QStringLiteral("cancelled");
  }
  return QStringLiteral("open");
}

RentalStatus rentalStatusOf(const QString& name) {
  // Searches by toName(), so the two directions agree; open is left out because it is also the
  // fallback.
  for (RentalStatus status : {RentalStatus::reserved, RentalStatus::closed, RentalStatus::cancelled})
    if (toName(status) == name) return status;
  return RentalStatus::open;
}

QString toString(RentalStatus status) { return QStringLiteral("RentalStatus.") + toName(status); }

int VehicleRental::daysBetween(const QDateTime& start, const QDateTime& end) { return daysOver(start.msecsTo(end)); }

int VehicleRental::daysOver(qint64 msecs) {
  // Whole minutes only: 24 hours and 59 seconds is still 1 day, while 24 hours and 1 minute is 2.
  const qint64 minutes = msecs / 60000;
  const double hours = static_cast<double>(minutes) / 60.0;
  // An end at or before the start counts as one day.
  if (!(hours > 0)) return 1;
  const double days = std::ceil(hours / 24.0);
  if (days < 1) return 1;
  // Capped while still a double, so the cast to int cannot overflow.
  if (days > 100000) return 100000;
  return static_cast<int>(days);
}

int VehicleRental::plannedDays() const { return daysBetween(pickedAt, dueAt); }

int VehicleRental::days() const { return daysBetween(pickedAt, returnedAt ? *returnedAt : dueAt); }

double VehicleRental::rentalAmount() const { return cents(days() * dailyRate); }

double VehicleRental::discount() const { return cents(rentalAmount() * discountPercent / 100.0); }

double VehicleRental::extrasTotal() const {
  double sum = 0;
  for (const ExtraLine& line : extrasItems) sum += line.amount;
  return cents(extras + sum);
}

double VehicleRental::total() const { return totalFor(days()); }

double VehicleRental::totalFor(int days) const {
  // Repeats the steps of rentalAmount() and discount() so the parts add up to the total: 3 days at
  // 45 with 10 percent off and 20 of extras give 135 - 13.5 + 20 = 141.5.
  const double rent = cents(days * dailyRate);
  return cents(rent - cents(rent * discountPercent / 100.0) + extrasTotal());
}

std::optional<qint64> VehicleRental::kmDriven() const {
  // A missing reading, or one lower than at the handover, gives no distance rather than a negative
  // one.
  if (!kmIn || !kmOut || *kmIn < *kmOut) return std::nullopt;
  return static_cast<qint64>(*kmIn) - *kmOut;
}

bool VehicleRental::overKmLimit() const {
  const std::optional<qint64> driven = kmDriven();
  // Driving exactly the limit is not over it.
  return kmLimit && driven && *driven > *kmLimit;
}

bool VehicleRental::isLive() const { return status == RentalStatus::reserved || status == RentalStatus::open; }

bool VehicleRental::isOverdue(const QDateTime& now) const { return status == RentalStatus::open && now > dueAt; }

bool VehicleRental::handoverDue(const QDateTime& now) const {
  // Compares dates only, so a pickup planned for 18:00 is already due that morning.
  return status == RentalStatus::reserved && pickedAt.date() <= now.date();
}

bool VehicleRental::occupies(const QDate& day) const {
  if (status == RentalStatus::cancelled) return false;
  const QDate last = (returnedAt ? *returnedAt : dueAt).date();
  return day >= pickedAt.date() && day <= last;
}

VehicleRental VehicleRental::copyWith(const RentalChanges& c) const {
  VehicleRental copy = *this;
  // An empty string is still a value here and blanks the field; only an absent one keeps it.
  if (c.number) copy.number = *c.number;
  if (c.pickedAt) copy.pickedAt = *c.pickedAt;
  if (c.dueAt) copy.dueAt = *c.dueAt;
  if (c.returnedAt) copy.returnedAt = *c.returnedAt;
  if (c.deposit) copy.deposit = *c.deposit;
  if (c.extras) copy.extras = *c.extras;
  if (c.extrasNote) copy.extrasNote = *c.extrasNote;
  if (c.kmOut) copy.kmOut = *c.kmOut;
  if (c.kmIn) copy.kmIn = *c.kmIn;
  if (c.fuelOut) copy.fuelOut = *c.fuelOut;
  if (c.fuelIn) copy.fuelIn = *c.fuelIn;
  if (c.conditionOut) copy.conditionOut = *c.conditionOut;
  if (c.conditionIn) copy.conditionIn = *c.conditionIn;
  if (c.status) copy.status = *c.status;
  if (c.paymentMethod) copy.paymentMethod = *c.paymentMethod;
  if (c.invoiceId) copy.invoiceId = *c.invoiceId;
  return copy;
}

}  // namespace vt
