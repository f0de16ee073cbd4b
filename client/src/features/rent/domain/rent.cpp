/*
 * Holds the rules of a single lease: the tax withheld, the months it covers, whether a month is
 * due and what makes it unacceptable. Months are compared by their first days.
 */
#include "features/rent/domain/rent.h"

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

constexpr double kWithholdingRate = 0.09;
// The most an amount holds: 2^53 cents, the last a double holds to the cent.
constexpr double kMostAmount = 90071992547409.92;

bool inYears(const QDate& day) { return day.year() >= 1900 && day.year() <= 9999; }

}  // namespace

double RentContract::withholding() const { return withholds ? cents(monthlyRent * kWithholdingRate) : 0.0; }

bool RentContract::covers(const QDate& month) const {
  // A lease from 2024-03-20 to 2024-06-05 covers 2024-03-01 through 2024-06-01. Passing 2024-06-05
  // itself would give false, as it is later than 2024-06-01.
  if (month < startOfMonth(startsOn)) return false;
  return !endsOn || !(month > startOfMonth(*endsOn));
}

bool RentContract::isDue(const QDate& month) const {
  if (!isActive || !covers(month)) return false;
  return !postedThrough || startOfMonth(*postedThrough) < month;
}

std::optional<QString> RentContract::fault() const {
  // The range is written as a negated test so that NaN, which fails both comparisons, is refused
  // too.
  if (!(monthlyRent >= 0 && monthlyRent <= kMostAmount))
    return QStringLiteral("monthly_rent is out of range: ") + QString::number(monthlyRent);
  const std::pair<const char*, std::optional<QDate>> days[] = {
      {"starts_on", startsOn}, {"ends_on", endsOn}, {"posted_through", postedThrough}};
  for (const auto& [column, day] : days)
    if (day && day->isValid() && !inYears(*day))
      return QString::fromLatin1(column) + QStringLiteral(" is out of range: ") + day->toString(Qt::ISODate);
  if (endsOn && startsOn.isValid() && *endsOn < startsOn) return QStringLiteral("ends_on is before starts_on");
  return std::nullopt;
}

}  // namespace vt
