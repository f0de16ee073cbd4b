/*
 * Checks the sums and states of a single rental: begun days, amounts, km against the limit,
 * overdue, handover and the calendar days it occupies. Price and occupancy follow the planned end
 * until the rental is closed, then the actual return. Times are passed in, so no result depends on
 * the clock.
 */
#include <gtest/gtest.h>

#include "features/rentacar/domain/vehicle_rental.h"

namespace vt {

namespace {

QDateTime at(int year, int month, int day, int hour = 10, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

VehicleRental rental(double rate, QDateTime from, QDateTime due, double discount = 0) {
  return VehicleRental{.id = "r1", .companyId = "c1", .assetId = "a1", .pickedAt = from, .dueAt = due,
                       .dailyRate = rate, .discountPercent = discount};
}

}  // namespace

TEST(VehicleRental, CountsEveryBegunDay) {
  const QDateTime from = at(2025, 3, 3);
  struct Case {
    QDateTime end;
    int days;
  };
  // A day begins with a full minute past 24 hours: 59 seconds over is still one day, one minute
  // over is two. The count is at least 1, even for an end before the start, and at most 100000,
  // which the 300 years of the last case would exceed.
  const Case cases[] = {
      {at(2025, 3, 4), 1},
      {at(2025, 3, 4, 10, 1), 2},
      {at(2025, 3, 4).addSecs(59), 1},
      {from.addSecs(30), 1},
      {at(2025, 3, 1), 1},
      {at(2325, 3, 3), 100000},
  };
  for (const Case& c : cases) EXPECT_EQ(VehicleRental::daysBetween(from, c.end), c.days) << c.end.toString().toStdString();
}

TEST(VehicleRental, AmountsRoundToCentsAtEachStep) {
  struct Case {
    double rate;
    int days;
    double discountPercent;
    double extras;
    QList<ExtraLine> chosen;
    double amount, discount, extrasTotal, total;
  };
  // In the second case 15 % of 233.31 is 34.9965, which rounds to 35.00 before it is taken off,
  // leaving 198.31. In the third the discount applies to the rent alone: 180 - 22.50 + (20 + 5.55
  // + 12) = 195.05.
  const Case cases[] = {
      {35.50, 3, 10, 0, {}, 106.50, 10.65, 0, 95.85},
      {33.33, 7, 15, 0, {}, 233.31, 35.00, 0, 198.31},
      {45, 4, 12.5, 20, {{"GPS", 5.55}, {"Child seat", 12}}, 180.00, 22.50, 37.55, 195.05},
  };
  for (const Case& c : cases) {
    VehicleRental r = rental(c.rate, at(2025, 3, 3), at(2025, 3, 3 + c.days), c.discountPercent);
    r.extras = c.extras;
    r.extrasItems = c.chosen;
    EXPECT_DOUBLE_EQ(r.rentalAmount(), c.amount);
    EXPECT_DOUBLE_EQ(r.discount(), c.discount);
    EXPECT_DOUBLE_EQ(r.extrasTotal(), c.extrasTotal);
    EXPECT_DOUBLE_EQ(r.total(), c.total);
  }
}

TEST(VehicleRental, PricesByReturnOnceClosedAndByPlanBefore) {
  VehicleRental early = rental(40, at(2025, 3, 3), at(2025, 3, 6));
  early.status = RentalStatus::closed;
  early.returnedAt = at(2025, 3, 5);
  EXPECT_EQ(early.plannedDays(), 3);
  EXPECT_EQ(early.days(), 2);
  EXPECT_DOUBLE_EQ(early.total(), 80);
  // Still out, so the total stays at the three planned days, 120, even though the car is overdue.
  const VehicleRental late = rental(40, at(2025, 3, 3), at(2025, 3, 6));
  EXPECT_TRUE(late.isOverdue(at(2025, 3, 9)));
  EXPECT_DOUBLE_EQ(late.total(), 120);
}

TEST(VehicleRental, KilometreLimit) {
  struct Case {
    std::optional<int> out, in, limit;
    std::optional<qint64> driven;
    bool over;
  };
  // A km in below km out gives no distance at all, not a negative one. The limit itself is still
  // allowed, so 300 is not over and 301 is. Without a limit, or without km out, nothing is over.
  const Case cases[] = {
      {1000, 990, 300, std::nullopt, false},
      {1000, 1301, 300, 301, true},
      {1000, 1300, 300, 300, false},
      {1000, 5000, std::nullopt, 4000, false},
      {std::nullopt, 1300, 300, std::nullopt, false},
      // The widest pair a row holds counts without wrapping.
      {-2000000000, 2000000000, 300, 4000000000LL, true},
  };
  for (const Case& c : cases) {
    VehicleRental r = rental(1, at(2025, 3, 3), at(2025, 3, 4));
    r.kmOut = c.out;
    r.kmIn = c.in;
    r.kmLimit = c.limit;
    EXPECT_EQ(r.kmDriven(), c.driven);
    EXPECT_EQ(r.overKmLimit(), c.over);
  }
}

TEST(VehicleRental, OverdueHandoverAndOccupancy) {
  VehicleRental out = rental(1, at(2025, 3, 3), at(2025, 3, 5, 18));
  // The due moment itself is still in time; a millisecond later is not.
  EXPECT_FALSE(out.isOverdue(out.dueAt));
  EXPECT_TRUE(out.isOverdue(out.dueAt.addMSecs(1)));
  out.status = RentalStatus::reserved;
  EXPECT_FALSE(out.isOverdue(out.dueAt.addDays(1)));

  VehicleRental tonight = rental(1, at(2025, 3, 3, 23), at(2025, 3, 4, 23));
  tonight.status = RentalStatus::reserved;
  // The handover goes by date, not hour: at 08:00 it is already due for a pickup at 23:00 the same
  // day.
  EXPECT_TRUE(tonight.handoverDue(at(2025, 3, 3, 8)));
  EXPECT_FALSE(tonight.handoverDue(at(2025, 3, 2, 8)));

  VehicleRental closed = rental(1, at(2025, 3, 3, 18), at(2025, 3, 9));
  closed.status = RentalStatus::closed;
  closed.returnedAt = at(2025, 3, 5, 9);
  // Whole dates count at both ends, so pickup at 18:00 on the 3rd and return at 09:00 on the 5th
  // occupy three days. The due date of the 9th no longer matters.
  for (int day = 2; day <= 6; ++day) EXPECT_EQ(closed.occupies(QDate(2025, 3, day)), day >= 3 && day <= 5) << day;
  closed.status = RentalStatus::cancelled;
  EXPECT_FALSE(closed.occupies(QDate(2025, 3, 4)));
}

TEST(VehicleRental, CopyWithNeverClearsAndStatusNamesReadBack) {
  VehicleRental r = rental(1, at(2025, 3, 3), at(2025, 3, 4));
  r.kmOut = 1000;
  r.invoiceId = QStringLiteral("inv");
  // An empty optional means "not given", so copyWith cannot be used to clear a field.
  const VehicleRental copy = r.copyWith({.kmOut = std::nullopt, .status = RentalStatus::closed});
  EXPECT_EQ(copy.kmOut, 1000);
  EXPECT_EQ(copy.invoiceId, QStringLiteral("inv"));
  EXPECT_EQ(copy.status, RentalStatus::closed);
  // An unknown status name reads as open.
  EXPECT_EQ(rentalStatusOf("archived"), RentalStatus::open);
  EXPECT_EQ(rentalStatusOf("cancelled"), RentalStatus::cancelled);
  EXPECT_EQ(toString(RentalStatus::reserved), "RentalStatus.reserved");
}

}  // namespace vt
