#include "features/rent/domain/rent.h"

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

constexpr double kWithholdingRate = 0.09;

}  // namespace

double RentContract::withholding() const { return withholds ? cents(monthlyRent * kWithholdingRate) : 0.0; }

bool RentContract::covers(const QDate& month) const {
  if (month < startOfMonth(startsOn)) return false;
  return !endsOn || !(month > startOfMonth(*endsOn));
}

bool RentContract::isDue(const QDate& month) const {
  if (!isActive || !covers(month)) return false;
  return !postedThrough || startOfMonth(*postedThrough) < month;
}

std::optional<QString> RentContract::fault() const {
  if (!(monthlyRent >= 0)) return QStringLiteral("monthly_rent is out of range: ") + QString::number(monthlyRent);
  if (endsOn && startsOn.isValid() && *endsOn < startsOn) return QStringLiteral("ends_on is before starts_on");
  return std::nullopt;
}

}  // namespace vt
