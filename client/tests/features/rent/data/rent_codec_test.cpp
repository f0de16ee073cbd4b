/*
 * Pins how a lease turns into a table row and back. Each test builds its own codec and reads rows
 * that toRow wrote or rows typed by hand, some lacking columns, some with days far outside the
 * usual years. A column left out can fall back to a default, while a missing id or an unreadable
 * day throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include "features/rent/data/rent_codec.h"

namespace vt {

TEST(RentContractCodec, RoundTripsInColumnOrder) {
  const RentContractCodec codec;
  // withholds, account and isActive all differ from their defaults, so a column lost on the way
  // back shows as a difference instead of being hidden by its default.
  const RentContract posted{.id = QStringLiteral("r1"),
                            .companyId = QStringLiteral("c1"),
                            .partnerId = QStringLiteral("p1"),
                            .partnerName = QStringLiteral("Arben Gashi"),
                            .monthlyRent = 333.33,
                            .startsOn = QDate(2025, 3, 15),
                            .endsOn = QDate(2026, 3, 14),
                            .description = QStringLiteral("Lokali në Prishtinë"),
                            .withholds = false,
                            .account = QStringLiteral("5310"),
                            .postedThrough = QDate(2025, 5, 1),
                            .isActive = false};
  const Json row = codec.toRow(posted);
  // The row is compared as one text, so the order of the columns counts as well as their values.
  EXPECT_EQ(row.dump(),
            R"({"id":"r1","company_id":"c1","partner_id":"p1","partner_name":"Arben Gashi",)"
            R"("description":"Lokali në Prishtinë","monthly_rent":333.33,"withholds":false,"account":"5310",)"
            R"("starts_on":"2025-03-15","ends_on":"2026-03-14","posted_through":"2025-05-01","is_active":false})");
  EXPECT_EQ(codec.fromRow(row), posted);
  EXPECT_EQ(codec.table(), QStringLiteral("rent_contracts"));
  EXPECT_EQ(codec.id(posted), QStringLiteral("r1"));
  EXPECT_EQ(codec.companyId(posted), QStringLiteral("c1"));

  RentContract open = posted;
  open.endsOn.reset();
  open.postedThrough.reset();
  const Json openRow = codec.toRow(open);
  EXPECT_TRUE(openRow["ends_on"].is_null());
  EXPECT_TRUE(openRow["posted_through"].is_null());
  EXPECT_EQ(codec.fromRow(openRow), open);
}

TEST(RentContractCodec, MissingColumnsReadAsDefaults) {
  const RentContractCodec codec;
  // The default start is the current day, so the clock is read on both sides of the call: a run
  // across midnight may see either day.
  const QDate before = QDate::currentDate();
  const RentContract read = codec.fromRow(Json{{"id", "r2"}, {"company_id", "c1"}, {"partner_id", nullptr}});
  const QDate after = QDate::currentDate();
  // startsOn is copied from the result because its default moves with the clock; the next check
  // bounds it.
  EXPECT_EQ(read, (RentContract{.id = QStringLiteral("r2"),
                                .companyId = QStringLiteral("c1"),
                                .startsOn = read.startsOn}));
  EXPECT_TRUE(read.startsOn == before || read.startsOn == after);
  // These literals fix the defaults themselves; the comparison above takes its expected side from
  // RentContract and could still pass if a default changed there.
  EXPECT_TRUE(read.withholds);
  EXPECT_EQ(read.account, QStringLiteral("5300"));
  EXPECT_TRUE(read.isActive);
  EXPECT_EQ(read.monthlyRent, 0);

  EXPECT_THROW(codec.fromRow(Json{{"company_id", "c1"}}), std::invalid_argument);
  // A day that is present but unreadable throws; it does not become today as a missing one does.
  EXPECT_THROW(codec.fromRow(Json{{"id", "r3"}, {"company_id", "c1"}, {"starts_on", "soon"}}), std::invalid_argument);
}

// A lease stored before its days were bounded reads as stored: a year of
// more than four digits or before Christ as that year, "infinity" as no day.
TEST(RentContractCodec, DaysStoredBeforeTheirBoundsRead) {
  const RentContractCodec codec;
  const RentContract read = codec.fromRow(Json{{"id", "r4"},
                                               {"company_id", "c1"},
                                               {"monthly_rent", 1e308},
                                               {"starts_on", "294000-01-01"},
                                               {"ends_on", "infinity"},
                                               {"posted_through", "0044-03-01 BC"}});
  EXPECT_EQ(read.monthlyRent, 1e308);
  EXPECT_EQ(read.startsOn, QDate(294000, 1, 1));
  EXPECT_FALSE(read.endsOn.has_value());
  // QDate has no year 0 and counts 1 BC as -1, so 44 BC is -44 with no shift by one.
  EXPECT_EQ(read.postedThrough, QDate(-44, 3, 1));
  EXPECT_FALSE(codec.fromRow(Json{{"id", "r5"}, {"company_id", "c1"}, {"ends_on", "-infinity"}}).endsOn.has_value());
  EXPECT_THROW(codec.fromRow(Json{{"id", "r6"}, {"company_id", "c1"}, {"ends_on", "294000-13-01"}}),
               std::invalid_argument);
}

}  // namespace vt
