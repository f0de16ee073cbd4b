/*
 * Checks how a car's rentals and service date combine into one state, a rank for sorting and a
 * coloured label. Each case sets a car, its rentals and the current time, builds the status list
 * and passes the result on to the label code, so both steps are tested together. Further tests
 * cover which cars are listed, which rental is picked when several compete, and the labels of
 * single rentals.
 */
#include <gtest/gtest.h>

#include "features/rentacar/domain/fleet_status.h"
#include "features/rentacar/presentation/rent_tones.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"

namespace vt {

namespace {

// The expected labels spell out dates counted from this day, so moving it means changing those
// texts as well.
const QDate kToday(2025, 7, 10);
QDateTime on(int dayOffset, int hour, int minute = 0) {
  return QDateTime(kToday.addDays(dayOffset), QTime(hour, minute));
}

FixedAsset car(const char* id, const char* name) {
  return FixedAsset{.id = id, .companyId = "c1", .name = name, .category = AssetCategory::vehicles};
}

VehicleRental rental(const char* id, const char* asset, RentalStatus status, QDateTime from, QDateTime due) {
  return VehicleRental{.id = id, .companyId = "c1", .assetId = asset, .pickedAt = from, .dueAt = due, .status = status};
}

}  // namespace

TEST(FleetStatus, OnlyVehiclesThatAreNotDisposedAreListed) {
  FixedAsset sold = car("sold", "Sold");
  sold.isDisposed = true;
  FixedAsset machine = car("machine", "Machine");
  machine.category = AssetCategory::equipment;
  // Open rentals on a disposed car, a machine and an unknown asset: none of them may bring an
  // entry into the list.
  const QList<VehicleRental> rentals{rental("r1", "sold", RentalStatus::open, on(-1, 9), on(1, 9)),
                                     rental("r2", "machine", RentalStatus::open, on(-1, 9), on(1, 9)),
                                     rental("r3", "missing", RentalStatus::open, on(-1, 9), on(1, 9))};
  EXPECT_TRUE(FleetStatus::of({}, RowList(rentals), on(0, 8)).isEmpty());
  EXPECT_TRUE(FleetStatus::of({sold, machine}, RowList(rentals), on(0, 8)).isEmpty());
}

TEST(FleetStatus, StatesRanksAndPills) {
  const AppL10nEn en;
  FixedAsset serviced = car("a", "Serviced");
  // The service day is included: the car is still in service at 23:59 and free again at midnight.
  serviced.serviceUntil = kToday;
  FixedAsset servicedOut = serviced;
  // The id has to match the asset of its rental, or the car would count as in service instead of
  // out.
  servicedOut.id = "b";
  struct Case {
    const char* what;
    FixedAsset asset;
    QList<VehicleRental> rentals;
    QDateTime now;
    VehicleState state;
    // Lower comes first: 0 overdue, 1 due back today, 2 handover due, 3 free, 4 out for longer, 5
    // in service. The rank does not follow from the state alone: a car in service with a pickup
    // due today keeps its service state and label but moves from 5 to 2.
    int rank;
    RentPill pill;
  };
  // A reservation changes the state from its pickup day on, so a pickup tomorrow leaves the car
  // free and one missed yesterday still holds it. A rental that is out outweighs service on the
  // same car.
  const Case cases[] = {
      {"no rentals", car("a", "A"), {}, on(0, 8), VehicleState::free, 3, {"Free", PillTone::success}},
      {"due tonight, seen in the morning",
       car("a", "A"),
       {rental("r", "a", RentalStatus::open, on(-2, 9), on(0, 19))},
       on(0, 8),
       VehicleState::out,
       1,
       {"Rented until 10.07.2025 19:00", PillTone::accent}},
      {"one minute late",
       car("a", "A"),
       {rental("r", "a", RentalStatus::open, on(-2, 9), on(0, 19))},
       on(0, 19, 1),
       VehicleState::overdue,
       0,
       {"Overdue", PillTone::danger}},
      {"out till tomorrow",
       car("a", "A"),
       {rental("r", "a", RentalStatus::open, on(-2, 9), on(1, 19))},
       on(0, 8),
       VehicleState::out,
       4,
       {"Rented until 11.07.2025 19:00", PillTone::accent}},
      {"pickup tomorrow",
       car("a", "A"),
       {rental("r", "a", RentalStatus::reserved, on(1, 9), on(3, 9))},
       on(0, 8),
       VehicleState::free,
       3,
       {"Free", PillTone::success}},
      {"pickup yesterday, never handed over",
       car("a", "A"),
       {rental("r", "a", RentalStatus::reserved, on(-1, 9), on(3, 9))},
       on(0, 8),
       VehicleState::reserved,
       2,
       {"Reserved", PillTone::neutral}},
      {"in service all day", serviced, {}, on(0, 23, 59), VehicleState::service, 5,
       {"In service until 10.07.2025", PillTone::warning}},
      {"service over the next day", serviced, {}, on(1, 0), VehicleState::free, 3, {"Free", PillTone::success}},
      {"in service with a handover due",
       serviced,
       {rental("r", "a", RentalStatus::reserved, on(0, 9), on(3, 9))},
       on(0, 8),
       VehicleState::service,
       2,
       {"In service until 10.07.2025", PillTone::warning}},
      {"out while in service",
       servicedOut,
       {rental("r", "b", RentalStatus::open, on(-1, 9), on(3, 9))},
       on(0, 8),
       VehicleState::out,
       4,
       {"Rented until 13.07.2025 09:00", PillTone::accent}},
  };
  for (const Case& c : cases) {
    const QList<FleetStatus> list = FleetStatus::of({c.asset}, RowList(c.rentals), c.now);
    // Stops the test before the element is read, since an empty list has no first entry.
    ASSERT_EQ(list.size(), 1) << c.what;
    EXPECT_EQ(list[0].state(), c.state) << c.what;
    EXPECT_EQ(list[0].rank(), c.rank) << c.what;
    EXPECT_EQ(RentTones::pill(en, list[0]), c.pill) << c.what;
  }
  const AppL10nSq sq;
  // The label comes from the language object passed in, so the same state reads differently here.
  EXPECT_EQ(RentTones::pill(sq, FleetStatus::of({car("a", "A")}, {}, on(0, 8))[0]).label, "Të lira");
}

TEST(FleetStatus, PicksRentalsAndSortsByRankThenTitle) {
  const QList<FixedAsset> cars{car("z", "zeta"), car("b", "Beta"), car("a", "Alfa"), car("o", "Omega")};
  const QList<VehicleRental> rentals{
      rental("late-first", "o", RentalStatus::reserved, on(2, 9), on(3, 9)),
      rental("same-1", "o", RentalStatus::reserved, on(1, 9), on(3, 9)),
      rental("same-2", "o", RentalStatus::reserved, on(1, 9), on(4, 9)),
      rental("newest-open", "a", RentalStatus::open, on(-1, 9), on(0, 9)),
      rental("older-open", "a", RentalStatus::open, on(-3, 9), on(0, 9)),
      rental("closed", "b", RentalStatus::closed, on(-3, 9), on(-1, 9)),
  };
  const QList<FleetStatus> list = FleetStatus::of(cars, RowList(rentals), on(0, 10));
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list[0].asset.id, "a");
  // Both open rentals are due at the same time; the one picked up earlier is taken, although it
  // stands later in the list.
  EXPECT_EQ(list[0].current->id, "older-open");
  EXPECT_TRUE(list[0].isOverdue());
  // Due today at 9:00 and seen at 10:00: once overdue, a car no longer counts as due today, so the
  // two never overlap here.
  EXPECT_FALSE(list[0].dueToday());
  // Three free cars by title, capitals before small letters.
  EXPECT_EQ(list[1].asset.id, "b");
  EXPECT_EQ(list[2].asset.id, "o");
  // The earliest pickup wins, not the first in the list. Two rentals share that pickup, and
  // same-1, listed first and due sooner, is taken.
  EXPECT_EQ(list[2].next->id, "same-1");
  EXPECT_EQ(list[3].asset.id, "z");
}

TEST(RentTones, RentalPills) {
  const AppL10nEn en;
  VehicleRental r = rental("r", "a", RentalStatus::open, on(-1, 9), on(0, 18));
  // At the due instant itself the rental is not late yet; one millisecond later it is.
  EXPECT_EQ(RentTones::rentalPill(en, r, r.dueAt), (RentPill{"Out", PillTone::accent}));
  EXPECT_EQ(RentTones::rentalPill(en, r, r.dueAt.addMSecs(1)), (RentPill{"Overdue", PillTone::danger}));
  r.status = RentalStatus::reserved;
  // A day past its due time a reservation still reads as reserved, because lateness applies to a
  // car that is out.
  EXPECT_EQ(RentTones::rentalPill(en, r, r.dueAt.addDays(1)), (RentPill{"Reserved", PillTone::neutral}));
  r.status = RentalStatus::closed;
  EXPECT_EQ(RentTones::rentalPill(en, r, r.dueAt), (RentPill{"Closed", PillTone::success}));
  r.status = RentalStatus::cancelled;
  EXPECT_EQ(RentTones::rentalPill(en, r, r.dueAt), (RentPill{"Cancelled", PillTone::neutral}));
}

}  // namespace vt
