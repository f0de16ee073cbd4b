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

}  // namespace vt
