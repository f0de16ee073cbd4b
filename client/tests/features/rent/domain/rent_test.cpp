/*
 * Checks the rules a lease answers by itself, with no journal at hand: how much is withheld, which
 * months it covers and whether a month is due. Days are compared by calendar month, and isDue goes
 * by postedThrough.
 */
#include <gtest/gtest.h>

#include "features/rent/domain/rent.h"

namespace vt {

namespace {

RentContract lease() {
  return RentContract{.id = QStringLiteral("r1"),
                      .companyId = QStringLiteral("c1"),
                      .partnerName = QStringLiteral("Arben Gashi"),
                      .monthlyRent = 450,
                      .startsOn = QDate(2025, 3, 15),
                      .endsOn = QDate(2025, 6, 10)};
}

}  // namespace

TEST(RentContract, WithholdsNinePercentInCents) {
  struct Case {
    double rent;
    bool withholds;
    double withholding;
  };
  // 9 % of 333.33 is 29.9997, which rounds to 30.00; 450 gives 40.50 exactly.
  const Case cases[] = {{450, true, 40.50}, {333.33, true, 30.00}, {450, false, 0}, {0, true, 0}};
  for (const Case& c : cases) {
    RentContract r = lease();
    r.monthlyRent = c.rent;
    r.withholds = c.withholds;
    EXPECT_DOUBLE_EQ(r.withholding(), c.withholding) << c.rent << " " << c.withholds;
  }
}

TEST(RentContract, CoversWholeFirstAndLastMonths) {
  RentContract openEnded = lease();
  openEnded.endsOn.reset();
  struct Case {
    QDate month;
    bool covered;
    bool openCovered;
  };
  // 1 March lies before the start on the 15th and is still covered, since any day of the lease in
  // a month covers that month. Without an end, July and 2030 are covered too.
  const Case cases[] = {
      {QDate(2025, 2, 1), false, false}, {QDate(2025, 3, 1), true, true}, {QDate(2025, 6, 1), true, true},
      {QDate(2025, 7, 1), false, true},  {QDate(2030, 1, 1), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lease().covers(c.month), c.covered) << c.month.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(openEnded.covers(c.month), c.openCovered) << c.month.toString(Qt::ISODate).toStdString();
  }
}

TEST(RentContract, DueOnlyForActiveCoveredMonthsAfterTheLastPosted) {
  RentContract posted = lease();
  posted.postedThrough = QDate(2025, 5, 1);
  RentContract inactive = lease();
  inactive.isActive = false;
  struct Case {
    RentContract contract;
    QDate month;
    bool due;
  };
  // Posted through May, the lease is not due for April either, whether or not April has an entry;
  // July fails because the lease ends in June. With nothing posted, covered months are due from
  // the first.
  const Case cases[] = {
      {posted, QDate(2025, 6, 1), true},   {posted, QDate(2025, 5, 1), false},
      {posted, QDate(2025, 4, 1), false},  {posted, QDate(2025, 7, 1), false},
      {lease(), QDate(2025, 3, 1), true},  {lease(), QDate(2025, 4, 1), true},
      {inactive, QDate(2025, 4, 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.contract.isDue(c.month), c.due) << c.month.toString(Qt::ISODate).toStdString();
  }
}

}  // namespace vt
