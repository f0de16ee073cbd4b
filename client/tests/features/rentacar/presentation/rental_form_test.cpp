/*
 * Exercises the rental form without widgets: its opening values, the fields that follow from
 * others, the clash check and the rental it finally builds. An Opening carries the cars, the
 * settings, the known rentals and the current time, so results do not depend on the clock. Setters
 * such as setPickup() and chooseCar() update dependent fields, while problems() and clash() decide
 * whether toRental() gives a rental or nothing.
 */
#include <gtest/gtest.h>

#include "features/rentacar/presentation/rental_form.h"

namespace vt {

namespace {

const QDate kToday{2026, 3, 10};

// Days are in March 2026, the month of kToday.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

FixedAsset car(const char* id, const char* name, double rate, std::optional<int> odometer = std::nullopt) {
  return FixedAsset{.id = id, .companyId = "c1", .name = name, .category = AssetCategory::vehicles,
                    .odometer = odometer, .dailyRate = rate};
}

VehicleRental rental(const char* id, const char* carId, QDateTime from, QDateTime to, RentalStatus status) {
  return VehicleRental{.id = id, .companyId = "c1", .number = QStringLiteral("QV-2026-%1").arg(id), .assetId = carId,
                       .partnerId = "p1", .partnerName = "Arben", .driverLicense = "L1", .pickedAt = from,
                       .dueAt = to, .dailyRate = 40, .status = status};
}

// The golf has an odometer reading and the audi has none, which lets a test see what a car without
// one does to the km field.
RentalForm::Opening opening(QDateTime now) {
  RentalForm::Opening o;
  o.assets = {car("golf", "Golf", 35, 54000), car("audi", "Audi", 60)};
  o.now = now;
  return o;
}

// A new rental cannot be saved without a driver's licence; choosing the customer brings it in. The
// form is taken by value, so the caller's form stays as it was.
RentalForm filled(RentalForm form) {
  form.chooseCustomer(Partner{.id = "p1", .name = "Arben", .licenseNumber = "L-77"});
  return form;
}

}  // namespace

TEST(RentalForm, OpensOnTheQuarterHourAndChoosesTheMode) {
  struct Case {
    QDateTime now;
    std::optional<QDate> startOn;
    bool reserve;
    QDateTime pickup;
    bool reservation;
  };
  const Case cases[] = {
      {at(10, 9, 7), {}, false, at(10, 9, 0), false},
      {at(10, 14, 37), {}, true, at(10, 14, 30), true},
      // A calendar day: 10:00; more than two hours ahead is a reservation.
      {at(10, 7, 59), kToday, false, at(10, 10), true},
      {at(10, 8, 0), kToday, false, at(10, 10), false},
      {at(10, 7, 59), QDate(2026, 3, 20), false, at(20, 10), true},
  };
  for (const Case& c : cases) {
    RentalForm::Opening o = opening(c.now);
    o.startOn = c.startOn;
    o.reserve = c.reserve;
    const RentalForm form(o);
    EXPECT_EQ(form.pickup, c.pickup) << c.now.toString().toStdString();
    // The first due time is one day after the pickup.
    EXPECT_EQ(form.due, c.pickup.addDays(1));
    EXPECT_EQ(form.reservation, c.reservation) << c.now.toString().toStdString();
  }
}

TEST(RentalForm, PriceFollowsRulesUntilTypedAndKmLimitFollowsTheDays) {
  RentalForm::Opening o = opening(at(10, 9));
  o.settings.kmPerDay = 200;
  o.vehicleId = "golf";
  RentalForm form(o);
  EXPECT_EQ(form.price, "35,00");
  EXPECT_EQ(form.kmOut, "54000");
  // Three days at 200 km make 600, and the fourth day below makes 800.
  form.setDue(at(13, 9));
  EXPECT_EQ(form.kmLimit, "600");
  form.setDue(at(14, 9));
  EXPECT_EQ(form.kmLimit, "800");

  // A typed price is held when the due date moves, but choosing another car replaces it with that
  // car's rate.
  form.typePrice("42,50");
  form.setDue(at(15, 9));
  EXPECT_EQ(form.price, "42,50");
  EXPECT_DOUBLE_EQ(form.quote()->dailyRate, 42.5);
  form.chooseCar("audi");
  EXPECT_EQ(form.price, "60,00");
  EXPECT_EQ(form.kmOut, "54000") << "a km reading already there stays when the car changes";

  // No km per day: no limit.
  RentalForm unlimited(opening(at(10, 9)));
  unlimited.chooseCar("golf");
  unlimited.setDue(at(13, 9));
  EXPECT_EQ(unlimited.kmLimit, "");
  // An empty limit is saved as no value and not as 0, which would mean that no km are included.
  EXPECT_EQ(filled(unlimited).toRental("c1", "new")->kmLimit, std::nullopt);
}

TEST(RentalForm, MovingThePickupKeepsASpanOfAnHourOrMore) {
  struct Case {
    QDateTime due;
    QDateTime dueAfterMove;
  };
  const Case cases[] = {
      {at(10, 9, 30), at(12, 11)},        // 30 minutes: a day
      {at(13, 11), at(14, 13)},           // 3 days 2 hours stay
  };
  for (const Case& c : cases) {
    RentalForm form(opening(at(10, 9)));
    // The form opens with a pickup at 9:00 on 10 March; the due time must be set before the pickup
    // moves, since the move measures the span between them.
    form.setDue(c.due);
    form.setPickup(at(11, 11));
    EXPECT_EQ(form.due, c.dueAfterMove);
  }
}

TEST(RentalForm, ClashesOnlyWithOverlappingLiveRentalsOfTheCar) {
  struct Case {
    VehicleRental other;
    bool clashes;
  };
  const Case cases[] = {
      {rental("1", "golf", at(11, 10), at(11, 12), RentalStatus::reserved), false},     // touches
      {rental("2", "golf", at(11, 10), at(11, 12, 1), RentalStatus::reserved), true},   // one minute over
      {rental("3", "golf", at(11, 10), at(11, 12, 1), RentalStatus::open), true},
      {rental("4", "golf", at(11, 10), at(12, 12), RentalStatus::closed), false},
      {rental("5", "golf", at(11, 10), at(12, 12), RentalStatus::cancelled), false},
      {rental("6", "audi", at(11, 10), at(12, 12), RentalStatus::open), false},
  };
  for (const Case& c : cases) {
    RentalForm::Opening o = opening(at(10, 9));
    o.rentals = RowList(QList{c.other});
    o.vehicleId = "golf";
    RentalForm form(o);
    // Moving the pickup keeps the one-day span, so the form covers 12:00 on 11 March to 12:00 on
    // 12 March. A rental ending at 12:00 only touches it; one ending at 12:01 overlaps.
    form.setPickup(at(11, 12));
    const std::optional<VehicleRental> clash = form.clash();
    EXPECT_EQ(clash.has_value(), c.clashes) << c.other.id.toStdString();
    // A clash alone must block the save, so the other required fields are filled in here.
    EXPECT_EQ(filled(form).toRental("c1", "new").has_value(), !c.clashes) << c.other.id.toStdString();
    if (clash) {
      EXPECT_EQ(clash->number, c.other.number);
    }
  }

  // An edited rental never clashes with itself.
  RentalForm::Opening o = opening(at(10, 9));
  // The same rental is both edited and in the list, as when a stored one is opened again.
  o.rental = rental("7", "golf", at(11, 10), at(12, 10), RentalStatus::reserved);
  o.rentals = RowList(QList{*o.rental});
  EXPECT_FALSE(RentalForm(o).clash());
}

TEST(RentalForm, SavesWhatTheModeAndTheSettingsAllow) {
  RentalForm::Opening o = opening(at(10, 9));
  o.settings.locations = {"Prishtinë", "Aeroporti"};
  o.settings.extras = {RentExtra{.name = "GPS", .price = 3}};
  VehicleRental stored = rental("9", "golf", at(11, 10), at(13, 10), RentalStatus::reserved);
  stored.pickupPlace = "Prizren";
  stored.dailyRate = 33;
  // Stored names carry the days and the price after the name: 2 × 3 = 6 and 2 × 4 = 8. The form
  // has to cut them back to the plain name to match them with the extras on offer.
  stored.extrasItems = {{"GPS · 2 × 3,00 €", 6}, {"Child seat · 2 × 4,00 €", 8}};
  o.rental = stored;
  RentalForm form(o);
  EXPECT_EQ(form.chosenExtras, (QList<QString>{"GPS", "Child seat"}));

  // A reservation: no km and no fuel, whatever the handover fields held.
  form.kmOut = "54000";
  // The number passed in is for a new rental; an edited one keeps its own id and number.
  std::optional<VehicleRental> saved = form.toRental("c1", "unused");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, "9");
  EXPECT_EQ(saved->number, stored.number);
  EXPECT_EQ(saved->status, RentalStatus::reserved);
  EXPECT_EQ(saved->kmOut, std::nullopt);
  EXPECT_EQ(saved->fuelOut, "");
  EXPECT_EQ(saved->pickupPlace, "Prizren") << "a stored place outside the list stays";
  EXPECT_DOUBLE_EQ(saved->dailyRate, 33) << "the stored rate counts as typed";
  ASSERT_EQ(saved->extrasItems.size(), 1) << "an extra no longer offered is dropped";
  EXPECT_TRUE(saved->extrasItems.front().name.startsWith("GPS"));

  // The same form now hands the car over: the km text, withheld from the reservation, is saved,
  // and the fuel level comes with it.
  form.reservation = false;
  saved = form.toRental("c1", "unused");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, RentalStatus::open);
  EXPECT_EQ(saved->kmOut, 54000);
  EXPECT_EQ(saved->fuelOut, "4/4");
}

TEST(RentalForm, TypedInputThatCannotBeReadBlocksTheSave) {
  using Problem = RentalForm::Problem;
  // Member pointers name the field to type into and the problem to look at, so one loop covers
  // fields of different names.
  struct Case {
    const char* field;
    QString RentalForm::*text;
    const char* typed;
    std::optional<Problem> RentalForm::Problems::*problem;
    std::optional<Problem> expected;
  };
  const Case cases[] = {
      {"deposit", &RentalForm::deposit, "abc", &RentalForm::Problems::deposit, Problem::notANumber},
      {"deposit", &RentalForm::deposit, "", &RentalForm::Problems::deposit, std::nullopt},
      {"deposit", &RentalForm::deposit, "1.250,50", &RentalForm::Problems::deposit, std::nullopt},
      {"km out", &RentalForm::kmOut, "54k", &RentalForm::Problems::kmOut, Problem::notANumber},
      {"km out", &RentalForm::kmOut, "54 000", &RentalForm::Problems::kmOut, std::nullopt},
      {"km out", &RentalForm::kmOut, "2.000.000.000", &RentalForm::Problems::kmOut, Problem::notANumber},
      {"km limit", &RentalForm::kmLimit, "12,5", &RentalForm::Problems::kmLimit, Problem::notANumber},
      {"km limit", &RentalForm::kmLimit, "", &RentalForm::Problems::kmLimit, std::nullopt},
      {"price", &RentalForm::price, "", &RentalForm::Problems::price, Problem::required},
      {"price", &RentalForm::price, "x", &RentalForm::Problems::price, Problem::notANumber},
      {"price", &RentalForm::price, "-35", &RentalForm::Problems::price, Problem::negative},
      {"price", &RentalForm::price, "0", &RentalForm::Problems::price, std::nullopt},
      {"deposit", &RentalForm::deposit, "-100", &RentalForm::Problems::deposit, Problem::negative},
      {"licence", &RentalForm::driverLicense, " ", &RentalForm::Problems::driverLicense, Problem::required},
  };
  for (const Case& c : cases) {
    RentalForm::Opening o = opening(at(10, 9));
    o.vehicleId = "golf";
    RentalForm form = filled(RentalForm(o));
    // Writes the text straight into the field, without the updates that a setter such as
    // typePrice() makes.
    form.*c.text = QString::fromUtf8(c.typed);
    const RentalForm::Problems problems = form.problems();
    EXPECT_EQ(problems.*c.problem, c.expected) << c.field << " '" << c.typed << "'";
    // Ties the two together: a rental is built exactly when no problem is reported.
    EXPECT_EQ(form.toRental("c1", "new").has_value(), !problems.any()) << c.field;
  }

  // A return not after the pickup: 13 July back on 1 July, or at the same
  // instant.
  for (const QDateTime& due : {at(1, 10), at(13, 10)}) {
    RentalForm::Opening o = opening(at(10, 9));
    o.vehicleId = "golf";
    RentalForm form = filled(RentalForm(o));
    form.setPickup(at(13, 10));
    // The due time is set last because moving the pickup shifts it: set first to 10:00 on 13
    // March, it would end up at 11:00 on 16 March and be valid.
    form.setDue(due);
    EXPECT_EQ(form.problems().due, Problem::notAfterStart) << due.toString().toStdString();
    EXPECT_FALSE(form.toRental("c1", "new"));
  }

  // A car no longer among the cars gives no quote and no save.
  RentalForm::Opening o = opening(at(10, 9));
  // The opening knows the golf and the audi, so the id "sold" matches no car, and the form treats
  // the car as not chosen.
  o.rental = rental("8", "sold", at(11, 10), at(12, 10), RentalStatus::reserved);
  const RentalForm form(o);
  EXPECT_FALSE(form.quote());
  EXPECT_EQ(form.problems().car, Problem::required);
  EXPECT_FALSE(form.toRental("c1", "x"));
}

}  // namespace vt
