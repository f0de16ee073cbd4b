/*
 * Pins down how BusinessUnit passes between stored Json and memory, and what is derived from it.
 * Reading is lenient: values of the wrong type fall back to defaults, and units with nothing in
 * them are dropped from lists. The activities matter most, since they decide both whether a unit
 * is complete and which modules a company needs.
 */
#include <gtest/gtest.h>

#include "features/companies/domain/business_unit.h"

namespace vt {

TEST(BusinessUnit, FromJsonReadsTextsAndKeepsOnlyTextActivities) {
  const Json value{{"name", "Dyqani 1"},
                   {"city", 5},
                   {"number", "02"},
                   {"activities", Json::array({"retail", 3, nullptr, "parts"})}};
  // The numeric city is read as empty text, and the 3 and null among the activities are skipped
  // without losing "parts" after them.
  const BusinessUnit expected{.name = "Dyqani 1", .number = "02", .activities = {"retail", "parts"}};
  EXPECT_EQ(BusinessUnit::fromJson(value), expected);
  EXPECT_EQ(BusinessUnit::fromJson(expected.toJson()), expected);
  EXPECT_EQ(BusinessUnit::fromJson("Dyqani"), BusinessUnit{});
  EXPECT_EQ(BusinessUnit::fromJson(Json{{"name", "X"}, {"activities", nullptr}}), BusinessUnit{.name = "X"});
}

TEST(BusinessUnit, EmptinessAndCompleteness) {
  struct Case {
    BusinessUnit unit;
    bool isEmpty;
    bool isComplete;
  };
  // Blank text counts as nothing, but a single activity is enough to make a unit non-empty.
  // Completeness needs a name that is not blank and at least one activity; city, address and
  // number are not required.
  const Case cases[] = {
      {BusinessUnit{}, true, false},
      {BusinessUnit{.name = " ", .city = "\t", .address = "  ", .number = ""}, true, false},
      {BusinessUnit{.number = "1"}, false, false},
      {BusinessUnit{.activities = {"retail"}}, false, false},
      {BusinessUnit{.name = " Depo "}, false, false},
      {BusinessUnit{.name = " Depo ", .activities = {"warehouse"}}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.unit.isEmpty(), c.isEmpty) << c.unit.toJson().dump();
    EXPECT_EQ(c.unit.isComplete(), c.isComplete) << c.unit.toJson().dump();
  }
}

TEST(BusinessUnit, ListsDropEmptyUnits) {
  const Json stored = Json::array({Json{{"name", ""}}, Json{{"name", "Zyra"}}, "not a unit", Json{{"city", "Pejë"}}});
  const std::vector<BusinessUnit> units = BusinessUnit::listFrom(stored);
  // Of four elements, the blank unit and the plain text go; a city alone is enough to keep the
  // last.
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].name, QStringLiteral("Zyra"));
  EXPECT_EQ(units[1].city, QStringLiteral("Pejë"));
  // A single object is not taken for a list of one.
  EXPECT_TRUE(BusinessUnit::listFrom(Json{{"name", "Zyra"}}).empty());
  EXPECT_TRUE(BusinessUnit::listFrom(nullptr).empty());

  EXPECT_EQ(BusinessUnit::listTo({BusinessUnit{}, units[0]}), Json::array({units[0].toJson()}));
}

TEST(BusinessUnit, CopyWithKeepsWhatIsNotGiven) {
  const BusinessUnit unit{.name = "A", .city = "B", .address = "C", .number = "D", .activities = {"beauty"}};
  EXPECT_EQ(unit.copyWith({}), unit);
  // A given empty list clears the activities, while a field left out keeps its value, so the two
  // must remain distinguishable.
  const BusinessUnit changed = unit.copyWith({.city = "E", .activities = QStringList{}});
  EXPECT_EQ(changed, (BusinessUnit{.name = "A", .city = "E", .address = "C", .number = "D"}));
}

TEST(BusinessUnit, ModulesForActivities) {
  using enum CompanyModule;
  struct Case {
    std::vector<QStringList> activitiesPerUnit;
    CompanyModuleSet modules;
  };
  // Modules are gathered over all units and accounting is there even with no units. Names match
  // exactly, so "Retail" adds nothing, just like an unknown activity.
  const Case cases[] = {
      {{}, {accounting}},
      {{{"beauty"}, {"catering", "pharmacy"}}, {accounting, pos, rest, sef}},
      {{{"clinic", "services"}}, {accounting, clinic, sef}},
      {{{"warehouse"}, {"market"}}, {accounting, pos}},
      {{{"vehicles", "catering", "clinic", "wholesale"}}, {accounting, pos, rest, clinic, sef}},
      {{{"Retail", "unknown"}}, {accounting}},
  };
  for (const Case& c : cases) {
    std::vector<BusinessUnit> units;
    for (const QStringList& activities : c.activitiesPerUnit) units.push_back(BusinessUnit{.activities = activities});
    EXPECT_EQ(BusinessUnit::modulesFor(units), c.modules) << BusinessUnit::listTo(units).dump();
  }
}

}  // namespace vt
