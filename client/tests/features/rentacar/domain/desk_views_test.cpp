/*
 * Checks the calculations behind the rental desk's views against small fixed fleets: summary
 * figures, timeline bars, the index of rentals by day, customers, sold cars, the month report and
 * trial quotes. Cars and rentals come from shared builders and are dated relative to one fixed
 * day, so results do not depend on the clock. The timeline's bar rule also serves as the yardstick
 * for the day index, which must find the same rentals by its own route. Money expectations follow
 * from the builders' rates, so changing those shifts the expected totals.
 */
#include <gtest/gtest.h>

#include "features/rentacar/domain/fleet_summary.h"
#include "features/rentacar/domain/rent_customers.h"
#include "features/rentacar/domain/rent_month_report.h"
#include "features/rentacar/domain/rent_report.h"
#include "features/rentacar/domain/rental_day_index.h"
#include "features/rentacar/domain/sold_vehicles.h"
#include "features/rentacar/domain/test_quote.h"
#include "features/rentacar/domain/timeline_layout.h"

namespace vt {

namespace {

// The month figures need this to be the tenth: offsets down to -8 still fall in March.
const QDate kToday(2027, 3, 10);
QDateTime at(const QDate& day, int hour) { return QDateTime(day, QTime(hour, 0)); }
QDateTime on(int dayOffset, int hour) { return at(kToday.addDays(dayOffset), hour); }

// The cost of 20000 and the daily rate of 40 feed the sale results and the quote without a
// seasonal price further down.
FixedAsset car(const char* id, const char* name) {
  return FixedAsset{.id = id, .companyId = "c1", .name = name, .purchaseDate = QDate(2024, 1, 1), .cost = 20000,
                    .usefulLifeYears = 5, .category = AssetCategory::vehicles, .dailyRate = 40};
}

// The rate is 50 a day, so a closed rental of two days brings 100. Without a return time the
// rental is taken to run to its due time.
VehicleRental rental(const char* id, const char* asset, RentalStatus status, QDateTime from, QDateTime due,
                     std::optional<QDateTime> back = std::nullopt) {
  return VehicleRental{.id = id, .companyId = "c1", .assetId = asset, .partnerName = "Arben", .pickedAt = from,
                       .dueAt = due, .returnedAt = back, .dailyRate = 50, .status = status};
}

}  // namespace

TEST(FleetSummary, FiguresOfTheFleetAndTheMonthsTakings) {
  const QDateTime now = on(0, 12);
  // Closed in March (returned), closed in March by its due time alone,
  // closed in February; an open and a reserved one never count.
  const QList<VehicleRental> rentals{
      rental("r1", "gone", RentalStatus::closed, on(-5, 9), on(-3, 9), on(-3, 9)),
      rental("r2", "gone", RentalStatus::closed, on(-8, 9), on(-7, 9)),
      rental("r3", "gone", RentalStatus::closed, at(QDate(2027, 2, 1), 9), at(QDate(2027, 2, 2), 9),
             at(QDate(2027, 2, 2), 9)),
      rental("late", "b", RentalStatus::open, on(-3, 9), on(-1, 9)),
      rental("res", "c", RentalStatus::reserved, on(0, 15), on(2, 15))};

  // March holds r1 with 2 days and r2 with 1, so 3 x 50 = 150; February holds r3 with 1 day, so
  // 50.
  const FleetSummary none = FleetSummary::of({}, RowList(rentals), now);
  EXPECT_EQ(none, (FleetSummary{.thisMonth = 150, .lastMonth = 50})) << "no car: zeros, the takings still summed";

  // The closed rentals name an asset outside this list, so they add to the takings but not to the
  // use of these three cars.
  const QList<FleetStatus> cars =
      FleetStatus::of({car("a", "Alpha"), car("b", "Beta"), car("c", "Gamma")}, RowList(rentals), now);
  const FleetSummary summary = FleetSummary::of(cars, RowList(rentals), now);
  EXPECT_EQ(summary.free, 1);
  // Beta is late and still out, so it counts as rented and as overdue at once.
  EXPECT_EQ(summary.rented, 1);
  EXPECT_EQ(summary.overdue, 1);
  EXPECT_EQ(summary.today, 1) << "the reservation handed over today";
  // Beta held on days 7 to 9 (its due day) of 10 counted days, of three
  // cars: 3 / 30.
  EXPECT_EQ(summary.utilizationPercent, 10);

  // In January the month before is December of the year before.
  const QList<VehicleRental> december{
      rental("d", "a", RentalStatus::closed, at(QDate(2026, 12, 30), 9), at(QDate(2026, 12, 31), 9))};
  // Seen from January 2027, the one-day rental closed in December 2026 still counts as last
  // month's: 1 x 50.
  EXPECT_EQ(FleetSummary::of({}, RowList(december), at(QDate(2027, 1, 5), 9)).lastMonth, 50);
}

TEST(FleetSummary, MileageAndYearlyRate) {
  FixedAsset c = car("a", "A");
  // The limit itself is not over: 200000 passes and 200001 does not. A car without a reading is
  // never over.
  for (const auto& [odometer, over] : {std::pair<std::optional<int>, bool>{std::nullopt, false},
                                       {200000, false}, {200001, true}}) {
    c.odometer = odometer;
    EXPECT_EQ(overMileage(c), over) << odometer.value_or(-1);
  }
  // The rate is 100 divided by the years of life, rounded: 8 years give 12.5 and so 13. A life of
  // zero or less gives 0 instead of a division.
  for (const auto& [life, rate] : {std::pair{0, 0}, {-2, 0}, {5, 20}, {3, 33}, {8, 13}}) {
    c.usefulLifeYears = life;
    EXPECT_EQ(yearlyRatePercent(c), rate) << life;
  }
  // Takes a fraction, not a percentage: 0.125 is 12.5 %, and the half rounds up to 13.
  EXPECT_EQ(wholePercent(0.125), 13);
  EXPECT_EQ(wholePercent(0.0001), 0);
}

TEST(Timeline, BarsCutToTheWindowInCalendarDays) {
  // Starting a day before today, the 14 columns run from day offset -1 to 12, so today is column
  // 1.
  const QDate start = kToday.addDays(-1);
  struct Case {
    const char* what;
    VehicleRental rental;
    // First column, then number of days, counting both the pickup day and the last day. Pickup on
    // offset 1 and due on offset 3 gives column 2 and 3 days, whatever the hours. A bar that
    // sticks out is cut: offsets 10 to 30 leave 10, 11 and 12. Empty means that no bar is drawn.
    std::optional<TimelineSpan> span;
  } cases[] = {
      {"10:00 to 10:00 two days later", rental("a", "a", RentalStatus::open, on(1, 10), on(3, 10)), TimelineSpan{2, 3}},
      {"begun before the window", rental("a", "a", RentalStatus::open, on(-6, 10), on(0, 10)), TimelineSpan{0, 2}},
      {"ends after the window", rental("a", "a", RentalStatus::reserved, on(10, 10), on(30, 10)), TimelineSpan{11, 3}},
      {"wholly before", rental("a", "a", RentalStatus::closed, on(-9, 10), on(-2, 10)), std::nullopt},
      {"wholly after", rental("a", "a", RentalStatus::reserved, on(13, 10), on(15, 10)), std::nullopt},
      {"returned early", rental("a", "a", RentalStatus::closed, on(1, 10), on(6, 10), on(2, 18)), TimelineSpan{2, 2}},
      {"cancelled", rental("a", "a", RentalStatus::cancelled, on(1, 10), on(3, 10)), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Timeline::barOf(c.rental, start, 14), c.span) << c.what;

  // Across the spring clock change every date stands once, in order.
  const QList<QDate> days = Timeline::days(QDate(2027, 3, 20), 35);
  // Must stop the test on a wrong size, since the loop below indexes the list.
  ASSERT_EQ(days.size(), 35);
  for (int i = 1; i < days.size(); ++i) EXPECT_EQ(days[i - 1].daysTo(days[i]), 1);
}

TEST(Timeline, ToneBookingAndService) {
  // Due today at 10:00, so the checks at 9:00 and 11:00 stand on either side of that instant.
  const VehicleRental out = rental("o", "a", RentalStatus::open, on(-2, 10), on(0, 10));
  EXPECT_EQ(Timeline::toneOf(out, on(0, 9)), BarTone::out);
  EXPECT_EQ(Timeline::toneOf(out, on(0, 11)), BarTone::overdue) << "from its due instant, on its due day";
  EXPECT_EQ(Timeline::toneOf(rental("r", "a", RentalStatus::reserved, on(1, 9), on(2, 9)), on(0, 9)),
            BarTone::reserved);

  const QList<VehicleRental> held{rental("r", "a", RentalStatus::reserved, on(2, 10), on(4, 10)),
                                  rental("c", "a", RentalStatus::closed, on(6, 10), on(7, 10)), out};
  // Days 2 and 4 are refused because a reservation takes up its pickup and due days whole. Day 0
  // is refused for the car due back that morning. Days 6 and 7 stay bookable since a closed rental
  // holds nothing.
  struct Case {
    int day;
    bool bookable;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {2, false}, {4, false}, {5, true}, {6, true}, {7, true}};
  for (const Case& c : cases)
    EXPECT_EQ(Timeline::canBook(held, kToday.addDays(c.day), kToday), c.bookable) << c.day;

  FixedAsset serviced = car("a", "A");
  const QDate start = kToday.addDays(-1);
  // Service that ended yesterday draws nothing, even though yesterday is column 0 of the window.
  serviced.serviceUntil = kToday.addDays(-1);
  EXPECT_EQ(Timeline::serviceOf(serviced, kToday, start, 14), std::nullopt);
  // The last day of service is included, so a service until today fills today's column.
  serviced.serviceUntil = kToday;
  EXPECT_EQ(Timeline::serviceOf(serviced, kToday, start, 14), (TimelineSpan{1, 1}));
  // The bar begins at today, column 1, and is cut at the window's end, which leaves 13 of the 14
  // columns.
  serviced.serviceUntil = kToday.addDays(40);
  EXPECT_EQ(Timeline::serviceOf(serviced, kToday, start, 14), (TimelineSpan{1, 13}));

  const TimelineMeasures wide = TimelineMeasures::of(false);
  // Beyond the 190, this width leaves 30 for each of the 35 days, which is raised to the minimum
  // of 40. The 4000 below leaves far more than 96 for each of 14 days and is held at that maximum.
  EXPECT_EQ(wide.dayWidth(190 + 35 * 30, 35), 40) << "narrow: the smallest day, the grid scrolls";
  EXPECT_EQ(wide.dayWidth(4000, 14), 96);
}

TEST(RentalDayIndex, FindsEveryRentalWithADayInTheWindow) {
  // Latest pickup first, as the live list comes: a long rental picked up
  // early and returned late lies behind many short ones.
  const QList<VehicleRental> rentals{
      rental("after", "a", RentalStatus::reserved, on(7, 9), on(8, 9)),
      rental("lastDay", "a", RentalStatus::reserved, on(6, 18), on(9, 9)),
      rental("cancelled", "a", RentalStatus::cancelled, on(1, 9), on(2, 9)),
      rental("backEarly", "b", RentalStatus::closed, on(-3, 9), on(5, 9), on(-1, 17)),
      rental("firstDay", "b", RentalStatus::open, on(-5, 9), on(0, 9)),
      rental("before", "b", RentalStatus::closed, on(-20, 9), on(-15, 9)),
      rental("long", "c", RentalStatus::open, on(-40, 9), on(-30, 9), on(3, 9))};
  // Reduces the found rentals to their ids in the order found, so the comparisons test the order
  // as well as the selection.
  const auto ids = [](const std::vector<const VehicleRental*>& found) {
    QStringList all;
    for (const VehicleRental* r : found) all.append(r->id);
    return all;
  };
  const RentalDayIndex index(rentals);
  // The window covers offsets 0 to 6. A pickup on the evening of day 6 and a due time on the
  // morning of day 0 both touch it. The long one was due on day -30 but came back on day 3, so its
  // actual return decides; backEarly drops out for the same reason.
  EXPECT_EQ(ids(index.within(kToday, 7)), (QStringList{"lastDay", "firstDay", "long"}));

  // Any window, and the same list in another order: exactly the rentals
  // that draw a bar there, latest pickup first.
  QList<VehicleRental> shuffled = rentals;
  // Reversing detaches this list from the one it was copied from, so the original keeps its order
  // for the expected results below.
  std::reverse(shuffled.begin(), shuffled.end());
  const RentalDayIndex fromShuffled(shuffled);
  // The offsets begin before the earliest pickup on day -40 and end after the last due day 9, so
  // windows with no rentals are tried too. Pickup times are all different, which leaves one
  // correct order for each result.
  for (int offset = -45; offset <= 12; ++offset)
    for (const int days : {1, 7, 35}) {
      const QDate start = kToday.addDays(offset);
      QStringList expected;
      for (const VehicleRental& r : rentals)
        if (Timeline::barOf(r, start, days)) expected.append(r.id);
      EXPECT_EQ(ids(index.within(start, days)), expected) << offset << " " << days;
      EXPECT_EQ(ids(fromShuffled.within(start, days)), expected) << offset << " " << days;
    }
}

TEST(RentCustomers, PartnersAndRentersGrouped) {
  const auto partner = [](const char* id, const char* name, PartnerKind kind, bool archived = false) {
    return Partner{.id = id, .companyId = "c1", .name = name, .kind = kind, .isArchived = archived};
  };
  // Each rental lasts one day at 50, so the amount paid tells how many closed ones were summed. An
  // empty partner id leaves the name as the sole link to a customer.
  auto by = [](const char* id, const char* partnerId, const char* name, RentalStatus status, int day) {
    VehicleRental r = rental(id, "a", status, on(day, 10), on(day + 1, 10), on(day + 1, 10));
    r.partnerId = partnerId;
    r.partnerName = name;
    return r;
  };
  // Besa has no rentals and is still listed as a customer, while the idle partner of kind both is
  // not. The archived customer appears through its rental.
  const QList<Partner> partners{partner("p-new", "Besa", PartnerKind::customer),
                                partner("p-both", "Both Idle", PartnerKind::both),
                                partner("p-sup", "Supplier Sh.p.k.", PartnerKind::supplier),
                                partner("p-old", "Old Customer", PartnerKind::customer, true),
                                partner("p-name", "Drita", PartnerKind::customer)};
  const QList<VehicleRental> rentals{
      by("1", "", "ilir k", RentalStatus::closed, -1), by("2", "", "Ilir K", RentalStatus::closed, -5),
      by("3", "p-sup", "Supplier Sh.p.k.", RentalStatus::closed, -2),
      by("4", "p-old", "Old Customer", RentalStatus::reserved, -3),
      by("5", "", "drita", RentalStatus::cancelled, 2), by("6", "", "DRITA", RentalStatus::closed, -6)};
  const RowList held(rentals);
  const QList<RentCustomer> rows = RentCustomers::of(partners, held);
  QStringList names;
  for (const RentCustomer& row : rows) names << row.name;
  // Sorted by latest pickup: offsets 2, -1, -2 and -3, then the customer without a rental. The
  // cancelled rental counts here and puts Drita first.
  EXPECT_EQ(names, (QStringList{"Drita", "ilir k", "Supplier Sh.p.k.", "Old Customer", "Besa"}));
  EXPECT_EQ(rows[0].rentals.size(), 2) << "renters named as the partner in any case belong to it";
  EXPECT_EQ(rows[0].paid, 50) << "the cancelled one counted, not paid";
  EXPECT_EQ(rows[0].lastPickup, on(2, 10));
  EXPECT_EQ(rows[1].rentals.size(), 2);
  EXPECT_FALSE(rows[2].partner) << "a supplier's rentals stand without a partner";
  // A customer without rentals gets this early date in place of an empty one, which sorts it to
  // the end.
  EXPECT_EQ(rows[4].lastPickup, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  EXPECT_EQ(rows[4].paid, 0);

  // The answer is a list of positions in the rows passed in, not of rows. Spaces around the search
  // text and its case are ignored.
  EXPECT_EQ(RentCustomers::matching(rows, "  ILIR "), QList<int>{1});
  EXPECT_EQ(RentCustomers::matching(rows, "").size(), rows.size());
  EXPECT_TRUE(RentCustomers::matching(rows, "zz").isEmpty());
}

TEST(SoldVehicles, ResultFromTheSaleInvoiceElseThePrice) {
  FixedAsset desk = car("desk", "Sold at the desk");
  desk.isDisposed = true;
  // Cost 20000 less 8000 leaves a book value of 12000, against which the sale results below are
  // measured.
  desk.accumulated = 8000;
  desk.soldOn = QDate(2027, 2, 1);
  desk.soldPrice = 14160;  // 12,000 and 18 % VAT
  FixedAsset byHand = desk;
  byHand.id = "hand";
  byHand.soldOn = QDate(2027, 3, 1);
  byHand.soldPrice = 10000;
  // Neither a date nor a price: it must still be listed, at the end, with a result of 0 and not a
  // loss of the whole book value.
  FixedAsset unknown = desk;
  unknown.id = "nodate";
  unknown.soldOn.reset();
  unknown.soldPrice.reset();
  unknown.purchaseDate = QDate(2020, 1, 1);
  FixedAsset running = car("run", "Still ours");
  FixedAsset machine = desk;
  machine.id = "m";
  machine.category = AssetCategory::equipment;

  const QList<VehicleRental> rentals{rental("1", "desk", RentalStatus::closed, on(-50, 10), on(-48, 10)),
                                     rental("2", "desk", RentalStatus::cancelled, on(-40, 10), on(-38, 10)),
                                     rental("3", "desk", RentalStatus::reserved, on(-30, 10), on(-28, 10))};
  // The function passed last gives the invoice's net amount for a car. Where it returns nothing,
  // the recorded price is used. The car still in use and the machine are left out, so three of
  // five remain, latest sale first.
  const QList<SoldVehicle> sold = SoldVehicles::of(
      {desk, byHand, unknown, running, machine}, RowList(rentals),
      [](const FixedAsset& c) { return c.id == "desk" ? std::optional<double>(12000) : std::nullopt; });
  ASSERT_EQ(sold.size(), 3);
  EXPECT_EQ(sold[0].car.id, "hand");
  EXPECT_EQ(sold[0].result, -2000) << "the recorded price less the book value";
  EXPECT_EQ(sold[1].car.id, "desk");
  // 12000 net less 12000 book value is 0; the price of 14160 would have shown a gain of 2160.
  EXPECT_EQ(sold[1].result, 0) << "the invoice's net, not the price with its VAT";
  // Two days from the closed rental alone: the cancelled and the reserved one add neither days nor
  // money.
  EXPECT_EQ(sold[1].rentedDays, 2);
  EXPECT_EQ(sold[1].earned, 100) << "only closed rentals earn";
  EXPECT_EQ(sold[2].car.id, "nodate");
  EXPECT_EQ(sold[2].result, 0);
  EXPECT_EQ(sold[2].salePrice, 0);
}

TEST(RentMonthReport, CarsPercentsAndFileName) {
  FixedAsset first = car("first", "Sold on the first");
  first.isDisposed = true;
  // A car sold on the first day of the month still belongs to that month's report; one sold the
  // day before does not, nor does a disposed car with no sale date.
  first.soldOn = QDate(2027, 3, 1);
  FixedAsset before = first;
  before.id = "before";
  before.name = "Sold the day before";
  before.soldOn = QDate(2027, 2, 28);
  FixedAsset undated = first;
  undated.id = "undated";
  undated.soldOn.reset();
  QList<FixedAsset> cars = RentMonthReport::carsOf({car("z", "zeta"), before, undated, first, car("s", "Škoda")},
                                                   QDate(2027, 3, 1));
  QStringList names;
  for (const FixedAsset& c : cars) names << c.name;
  // The order follows character codes, not the alphabet of a language: S comes before z, and Š
  // after both.
  EXPECT_EQ(names, (QStringList{"Sold on the first", "zeta", "Škoda"}));

  ReportTable table{.columns = {{}, {}, {}}, .rows = {{"a", 4, 0.125}, {"b", 31, 1.0}, {"c", 0, 0.001}},
                    .totals = QVariantList{"t", 35, 0.0}};
  // Fractions turn into text in the rows and in the totals, while the whole numbers beside them
  // stay numbers.
  const ReportTable shown = RentMonthReport::withPercents(table);
  EXPECT_EQ(shown.rows[0][2].toString(), "13 %");
  EXPECT_EQ(shown.rows[1][2].toString(), "100 %");
  EXPECT_EQ(shown.rows[2][2].toString(), "0 %");
  EXPECT_EQ((*shown.totals)[2].toString(), "0 %");
  EXPECT_EQ(shown.rows[0][1], 4);
  EXPECT_EQ(RentMonthReport::fileName(QDate(2027, 3, 1)), "Rent-2027-03");
}

TEST(TestQuote, PricedByTheRulesAsAnUnsavedRental) {
  RentSettings settings;
  // The two rules add up: the seasonal one sets the daily rate, and the one for 7 days or more
  // takes 10 percent off.
  settings.rules = {PriceRule{.name = "Vera 2027", .kind = PriceRuleKind::seasonal, .from = QDate(2027, 6, 1),
                              .to = QDate(2027, 8, 31), .dailyRate = 55},
                    PriceRule{.name = "Javë", .minDays = 7, .percentOff = 10}};
  const TestQuote summer = TestQuote::of(car("a", "A"), at(QDate(2027, 7, 1), 10), at(QDate(2027, 7, 8), 10), settings);
  EXPECT_EQ(summer.rateNote, "Vera 2027");
  EXPECT_EQ(summer.rental.dailyRate, 55);
  EXPECT_EQ(summer.rental.discountPercent, 10);
  // 1 to 8 July is 7 days: 7 x 55 = 385, less 10 percent is 346.5. The note names the rule that
  // set the rate, not the one that gave the discount.
  EXPECT_EQ(summer.rental.total(), 346.5);
  const TestQuote spring = TestQuote::of(car("a", "A"), at(QDate(2027, 4, 1), 10), at(QDate(2027, 4, 3), 10), settings);
  EXPECT_TRUE(spring.rateNote.isEmpty());
  // Two days in April meet neither rule, so the car's own rate applies: 2 x 40 = 80.
  EXPECT_EQ(spring.rental.total(), 80);
}

}  // namespace vt
