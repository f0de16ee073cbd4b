/*
 * Checks how a company's rental settings are read from JSON, written back and copied. Reading is
 * lenient about missing values, foreign list elements and odd dates, but a value of the wrong type
 * under a known key throws RentSettingsUnreadable, whose message starts with the key's path. That
 * error surfaces only when the settings are asked for, so the company row itself still loads.
 */
#include <gtest/gtest.h>

#include "features/companies/domain/company.h"
#include "features/rentacar/domain/rent_settings.h"

namespace vt {

TEST(RentSettings, ValuesThatAreNoObjectGiveTheDefaults) {
  // Null, a number, a text and a list all read as the defaults, without an exception.
  for (const Json& value : {Json(nullptr), Json(12), Json("text"), Json::array()}) {
    const RentSettings read = RentSettings::fromJson(value);
    EXPECT_EQ(read, RentSettings::defaults()) << value.dump();
  }
  EXPECT_EQ(RentSettings::defaults().classes,
            (QList<QString>{"Ekonomike", "Kompakte", "Mesatare", "SUV", "Premium", "Furgon", "Kamper"}));
}

TEST(RentSettings, ReadsClassesLocationsAndSkipsForeignElements) {
  // An empty class list falls back to the default classes, whereas an empty location list, below,
  // stays empty.
  EXPECT_EQ(RentSettings::fromJson(Json{{"classes", Json::array()}}).classes, RentSettings::defaultClasses());
  // The number 7 becomes the class "7". The elements "x" and 3 are no objects and are skipped,
  // while {} is one and gives a rule with default values. The fraction of 250.9 is cut off.
  const RentSettings read = RentSettings::fromJson(Json::parse(
      R"({"classes":["VIP",7],"locations":[],"extras":["x",{"name":"GPS"}],"rules":[3,{}],"km_per_day":250.9})"));
  EXPECT_EQ(read.classes, (QList<QString>{"VIP", "7"}));
  EXPECT_TRUE(read.locations.isEmpty());
  ASSERT_EQ(read.extras.size(), 1);
  // A missing price reads as 0 and a missing per_day as true.
  EXPECT_EQ(read.extras[0], (RentExtra{.name = "GPS", .price = 0, .perDay = true}));
  ASSERT_EQ(read.rules.size(), 1);
  EXPECT_EQ(read.rules[0], PriceRule{});
  EXPECT_EQ(read.kmPerDay, 250);
}

TEST(RentSettings, RuleKindsAndBoundsReadLeniently) {
  // The kind is matched by exact case, so "Seasonal" falls back to discount. A date that cannot be
  // parsed leaves that side of the window open and does not affect the other side.
  const PriceRule odd = PriceRule::fromJson(Json{{"kind", "Seasonal"}, {"from", "1st of July"}, {"to", "2025-07-31"}});
  EXPECT_EQ(odd.kind, PriceRuleKind::discount);
  EXPECT_FALSE(odd.from.has_value());
  EXPECT_EQ(odd.to, QDate(2025, 7, 31));
  EXPECT_EQ(PriceRule::fromJson(Json{{"kind", "seasonal"}}).kind, PriceRuleKind::seasonal);
  // A time after the date is dropped.
  EXPECT_EQ(PriceRule::fromJson(Json{{"from", "2025-07-01T10:30:00"}}).from, QDate(2025, 7, 1));
  EXPECT_EQ(toString(PriceRuleKind::seasonal), "PriceRuleKind.seasonal");
}

TEST(RentSettings, JulyWindowRoundTripsInKeyOrder) {
  RentSettings settings;
  settings.locations = {"Prishtinë"};
  settings.extras = {RentExtra{.name = "Child seat", .price = 3, .perDay = true}};
  settings.rules = {PriceRule{.name = "Korrik",
                              .kind = PriceRuleKind::seasonal,
                              .minDays = 3,
                              .from = QDate(2025, 7, 1),
                              .to = QDate(2025, 7, 31),
                              .dailyRate = 65,
                              .vehicleClass = "SUV"}};
  settings.defaultDeposit = 200;
  settings.kmPerDay = 300;
  const Json written = settings.toJson();
  // Compares the exact text, so key order matters, as does the form of numbers: amounts are
  // written with a decimal part (3.0), day and km counts without one. Letters such as ë are
  // written as they are, not escaped.
  EXPECT_EQ(written.dump(),
            R"({"locations":["Prishtinë"],"extras":[{"name":"Child seat","price":3.0,"per_day":true}],)"
            R"("rules":[{"name":"Korrik","kind":"seasonal","min_days":3,"from":"2025-07-01","to":"2025-07-31",)"
            R"("percent_off":0.0,"daily_rate":65.0,"vehicle_class":"SUV","vehicle_id":"","active":true}],)"
            R"("classes":["Ekonomike","Kompakte","Mesatare","SUV","Premium","Furgon","Kamper"],)"
            R"("default_deposit":200.0,"km_per_day":300})");
  EXPECT_EQ(RentSettings::fromJson(written), settings);
}

TEST(RentSettings, CopyWithKeepsWhatIsNotGiven) {
  RentSettings settings = RentSettings::fromJson(Json{{"classes", Json::array({"VIP"})}, {"default_deposit", 150}, {"km_per_day", 200}});
  settings.locations = {"Pejë"};
  // Only the rules are given; fields left out of the argument keep their values, also those that
  // differ from the defaults.
  const RentSettings changed = settings.copyWith({.rules = QList<PriceRule>{PriceRule{.name = "Javore"}}});
  EXPECT_EQ(changed.rules.size(), 1);
  EXPECT_EQ(changed.locations, settings.locations);
  EXPECT_EQ(changed.classes, QList<QString>{"VIP"});
  EXPECT_EQ(changed.defaultDeposit, 150);
  EXPECT_EQ(changed.kmPerDay, 200);
}

TEST(RentSettings, WrongTypesFailNamingTheKey) {
  struct Case {
    const char* json;
    const char* key;
  };
  // A number in quotes is not converted, and a name of 5 is refused although a class of 7 is
  // accepted. For list elements the path names the list and the key, without an index.
  const Case cases[] = {
      {R"({"default_deposit":"150"})", "rental_settings.default_deposit"},
      {R"({"km_per_day":true})", "rental_settings.km_per_day"},
      {R"({"classes":{"a":1}})", "rental_settings.classes"},
      {R"({"extras":[{"price":"3"}]})", "rental_settings.extras.price"},
      {R"({"rules":[{"active":"yes"}]})", "rental_settings.rules.active"},
      {R"({"rules":[{"name":5}]})", "rental_settings.rules.name"},
  };
  for (const Case& c : cases) {
    try {
      RentSettings::fromJson(Json::parse(c.json));
      // Reached only when reading did not throw; an exception of another type passes the catch and
      // fails the test as well.
      ADD_FAILURE() << c.json << " was read";
    } catch (const RentSettingsUnreadable& error) {
      EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QString::fromUtf8(c.key))) << error.what();
    }
  }
}

TEST(RentSettings, ACompanyWithUnreadableSettingsStaysReadable) {
  Json row{{"id", "c1"}, {"firm_id", "f1"}, {"name", "Auto Drini"}, {"rental_settings", {{"default_deposit", "150"}}}};
  const Company company = Company::fromRow(row);
  EXPECT_EQ(company.name, "Auto Drini");
  // The quoted "150" is refused here, not in fromRow above.
  EXPECT_THROW(rentSettingsOf(company), RentSettingsUnreadable);
}

}  // namespace vt
