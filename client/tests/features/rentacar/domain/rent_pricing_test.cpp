/*
 * Pins how a rental is quoted from price rules and extras, and how contract numbers follow on. A
 * quote starts from the car's own daily rate, which a fitting seasonal rule or a typed rate
 * replaces; the discount rule is chosen separately, and extras are looked up by name. The helpers
 * build one car and simple seasonal rules for the tests to vary.
 */
#include <gtest/gtest.h>

#include "features/rentacar/domain/rent_pricing.h"

namespace vt {

namespace {

FixedAsset car() {
  return FixedAsset{.id = "car1", .companyId = "c1", .name = "Golf", .category = AssetCategory::vehicles,
                    .vehicleClass = "Kompakte", .dailyRate = 35};
}

// An empty class and an empty vehicle id leave the rule open to all cars.
PriceRule seasonal(const char* name, double rate, QString vehicleClass = {}, QString vehicleId = {}) {
  return PriceRule{.name = name, .kind = PriceRuleKind::seasonal, .dailyRate = rate, .vehicleClass = vehicleClass,
                   .vehicleId = vehicleId};
}

const QDateTime pickup(QDate(2025, 7, 10), QTime(10, 0));

}  // namespace

TEST(RentPricing, MostSpecificRuleWinsAndLaterBreaksTies) {
  EXPECT_EQ(RentPricing::quote(car(), 3, pickup, {}), (RentQuote{.dailyRate = 35}));
  struct Case {
    QList<PriceRule> rules;
    double rate;
    const char* note;
  };
  // A rule for the car beats one for its class, which beats one for all cars; between the equal A
  // and B the later wins. Rules for another class or car leave the car's own 35, and a rate of 0
  // is a real price, not a missing one.
  const Case cases[] = {
      {{seasonal("A", 50), seasonal("B", 55)}, 55, "B"},
      {{seasonal("Class", 60, "Kompakte"), seasonal("All", 55)}, 60, "Class"},
      {{seasonal("Car", 70, {}, "car1"), seasonal("Class", 60, "Kompakte"), seasonal("All", 55)}, 70, "Car"},
      {{seasonal("Other class", 60, "SUV"), seasonal("Other car", 70, {}, "car2")}, 35, ""},
      {{seasonal("Free", 0)}, 0, "Free"},
  };
  for (const Case& c : cases) {
    RentSettings settings;
    settings.rules = c.rules;
    const RentQuote quote = RentPricing::quote(car(), 3, pickup, settings);
    EXPECT_DOUBLE_EQ(quote.dailyRate, c.rate) << c.note;
    EXPECT_EQ(quote.rateNote, QString::fromUtf8(c.note));
  }
}

TEST(RentPricing, WindowEndsMinimumDaysAndInactiveRules) {
  PriceRule summer = seasonal("Verë", 65);
  summer.from = QDate(2025, 6, 1);
  summer.to = QDate(2025, 9, 15);
  EXPECT_TRUE(summer.appliesTo(car(), QDateTime(QDate(2025, 9, 15), QTime(18, 0)), 3));
  // The window looks at the pickup date alone: these 30 days would run far into June, but they
  // start a day too early.
  EXPECT_FALSE(summer.appliesTo(car(), QDateTime(QDate(2025, 5, 31), QTime(23, 59)), 30));
  PriceRule week = seasonal("Javore", 30);
  week.minDays = 7;
  EXPECT_FALSE(week.appliesTo(car(), pickup, 6));
  EXPECT_TRUE(week.appliesTo(car(), pickup, 7));
  PriceRule inactive = seasonal("Car", 70, {}, "car1");
  inactive.active = false;
  EXPECT_FALSE(inactive.appliesTo(car(), pickup, 30));
}

TEST(RentPricing, TypedRateBeatsSeasonalButKeepsDiscount) {
  RentSettings settings;
  settings.rules = {seasonal("Verë", 65), PriceRule{.name = "Javore", .percentOff = 10},
                    PriceRule{.name = "Kompakte", .percentOff = 5, .vehicleClass = "Kompakte"},
                    PriceRule{.name = "Later all-cars", .percentOff = 20}};
  // The typed 40 replaces the seasonal 65 and leaves no rate note. Of the discounts 10, 5 and 20,
  // the 5 wins because its rule names the class, though it is neither the largest nor the last.
  const RentQuote quote = RentPricing::quote(car(), 3, pickup, settings, 40.0);
  EXPECT_DOUBLE_EQ(quote.dailyRate, 40);
  EXPECT_EQ(quote.rateNote, "");
  EXPECT_DOUBLE_EQ(quote.discountPercent, 5);
  EXPECT_EQ(quote.discountNote, "Kompakte");
}

// The money sign is kept on its amount's line by a no-break space.
TEST(RentPricing, ExtrasArePricedForTheRental) {
  RentSettings settings;
  settings.extras = {RentExtra{.name = "Child seat", .price = 3, .perDay = true},
                     RentExtra{.name = "Wi-Fi", .price = 10, .perDay = false},
                     RentExtra{.name = "Wi-Fi", .price = 99, .perDay = false}};
  // Lines follow the order of the names asked for. An unknown name is dropped, and the first of
  // two extras with the same name is taken, so Wi-Fi costs 10, not 99.
  const RentQuote quote = RentPricing::quote(car(), 5, pickup, settings, std::nullopt, {"Wi-Fi", "Nothing", "Child seat"});
  EXPECT_EQ(quote.extras, (QList<ExtraLine>{{"Wi-Fi", 10}, {QStringLiteral("Child seat · 5 × 3,00\u00A0€"), 15}}));
  settings.extras[0].perDay = false;
  EXPECT_EQ(RentPricing::quote(car(), 5, pickup, settings, std::nullopt, {"Child seat"}).extras,
            (QList<ExtraLine>{{"Child seat", 3}}));
}

TEST(RentalRules, NumbersAbovePickupYearsHighest) {
  auto numbered = [](const char* number, RentalStatus status = RentalStatus::closed) {
    return VehicleRental{.number = number, .status = status};
  };
  // The cancelled 00012 still uses up its number, so 2025 goes on at 00013. The tail 7A is no
  // number and is passed over, which leaves 2026 to start at 00001.
  const QList<VehicleRental> held{numbered("QV-2025-00007"), numbered("QV-2025-00012", RentalStatus::cancelled),
                                  numbered("QV-2024-00040"), numbered("QV-2026-7A")};
  struct Case {
    QList<VehicleRental> rentals;
    QDate pickup;
    const char* next;
  };
  // Five digits are a minimum width: 99999 is followed by 100000.
  const Case cases[] = {
      {{}, QDate(2025, 3, 3), "QV-2025-00001"},
      {held, QDate(2025, 3, 3), "QV-2025-00013"},
      {held, QDate(2024, 12, 31), "QV-2024-00041"},
      {held, QDate(2026, 1, 2), "QV-2026-00001"},
      {{numbered("QV-2025-99999")}, QDate(2025, 1, 1), "QV-2025-100000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RentalRules::nextNumber(c.rentals, QDateTime(c.pickup, QTime(9, 0))), QString::fromUtf8(c.next));
}

}  // namespace vt
