/*
 * Checks the figures for one month over a list of leases, worked out from the leases and the set
 * of entry ids already in the journal. rentEntryId links the two: a month counts as posted when
 * the id it builds is in that set. The first test therefore ties it to the id that
 * posting::forRent gives, and the others feed such ids to isRentDue and rentMonth.
 */
#include "features/rent/domain/rent_month.h"

#include <gtest/gtest.h>

#include "features/rent/domain/rent_posting.h"

namespace vt {

namespace {

// Runs from mid March to 10 June 2025, so it touches four calendar months, the first and last in
// part.
RentContract lease(const QString& id, double rent, bool withholds) {
  return RentContract{.id = id,
                      .companyId = QStringLiteral("c1"),
                      .partnerName = QStringLiteral("Arben Gashi"),
                      .monthlyRent = rent,
                      .startsOn = QDate(2025, 3, 15),
                      .endsOn = QDate(2025, 6, 10),
                      .withholds = withholds};
}

}  // namespace

TEST(RentMonth, TheEntryIdIsThePostingsOwn) {
  const RentContract r = lease(QStringLiteral("r1"), 450, true);
  for (const QDate& day : {QDate(2025, 3, 1), QDate(2025, 12, 31)})
    EXPECT_EQ(rentEntryId(r.id, day), posting::forRent(r, day).id);
}

// A month is posted when its entry is in the journal, not when it lies at or
// before postedThrough: posting April first leaves March due.
TEST(RentMonth, DueFollowsTheJournalsEntriesNotPostedThrough) {
  RentContract april = lease(QStringLiteral("r1"), 450, true);
  april.postedThrough = QDate(2025, 4, 1);
  RentContract inactive = april;
  inactive.isActive = false;
  const QSet<QString> aprilOnly{rentEntryId(april.id, QDate(2025, 4, 1))};
  struct Case {
    RentContract contract;
    QDate month;
    bool due;
  };
  // 20 May stands for the whole of May. July and February lie outside the lease, and the inactive
  // lease is not due in March although that entry is missing.
  const Case cases[] = {
      {april, QDate(2025, 3, 1), true},     {april, QDate(2025, 4, 1), false},
      {april, QDate(2025, 5, 20), true},    {april, QDate(2025, 7, 1), false},
      {april, QDate(2025, 2, 1), false},    {inactive, QDate(2025, 3, 1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isRentDue(c.contract, c.month, aprilOnly), c.due) << c.month.toString(Qt::ISODate).toStdString();
}

TEST(RentMonth, TotalsCountCoveringActiveLeasesAndTheWrDate) {
  RentContract business = lease(QStringLiteral("r2"), 333.33, false);
  RentContract odd = lease(QStringLiteral("r3"), 333.33, true);
  RentContract off = lease(QStringLiteral("r4"), 1000, true);
  off.isActive = false;
  RentContract later = lease(QStringLiteral("r5"), 80, true);
  later.startsOn = QDate(2025, 12, 1);
  later.endsOn.reset();
  const QList<RentContract> leases{lease(QStringLiteral("r1"), 450, true), business, odd, off, later};
  const QSet<QString> posted{rentEntryId(QStringLiteral("r1"), QDate(2025, 3, 1))};

  const RentMonth march = rentMonth(leases, posted, QDate(2025, 3, 31));
  EXPECT_EQ(march.month, QDate(2025, 3, 1));
  // r1, r2, r3 and r5 are active; r5 starts in December, so three cover March, and r1 is already
  // posted, which leaves two due.
  EXPECT_EQ(march.active.size(), 4);
  EXPECT_EQ(march.covering, 3);
  EXPECT_EQ(march.due, 2);
  // Posted leases stay in the totals: 450 + 333.33 + 333.33 = 1116.66. r1 withholds 40.50 and r3
  // 30.00, together 70.50, and 1116.66 - 70.50 leaves 1046.16.
  EXPECT_DOUBLE_EQ(march.rentAgreed, 1116.66);
  EXPECT_DOUBLE_EQ(march.withheld, 70.50);
  EXPECT_DOUBLE_EQ(march.netToLandlords, 1046.16);
  EXPECT_EQ(march.wrDate, QDate(2025, 4, 15));

  // Outside every lease: nothing covered or due, zero totals, the WR date
  // still the 15th of the next month (January of the next year for December).
  const RentMonth february = rentMonth(leases, posted, QDate(2025, 2, 1));
  EXPECT_EQ(february.covering, 0);
  EXPECT_EQ(february.due, 0);
  EXPECT_DOUBLE_EQ(february.rentAgreed, 0);
  EXPECT_DOUBLE_EQ(february.netToLandlords, 0);
  EXPECT_EQ(february.wrDate, QDate(2025, 3, 15));
  const RentMonth december = rentMonth(leases, posted, QDate(2025, 12, 1));
  EXPECT_EQ(december.covering, 1);
  EXPECT_EQ(december.wrDate, QDate(2026, 1, 15));
}

}  // namespace vt
