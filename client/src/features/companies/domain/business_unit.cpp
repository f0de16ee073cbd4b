/*
 * Converts business units between JSON and structs and works out which modules a company's
 * activities call for. The same emptiness test guards both directions, so blank units neither
 * enter through listFrom nor leave through listTo. Trimming is used for the tests alone: the texts
 * themselves keep their surrounding spaces. The choice of modules looks at activity keys and
 * nothing else, so a unit without a name counts as well.
 */
#include "features/companies/domain/business_unit.h"

namespace vt {

namespace {

QString textOrEmpty(const Json& object, const char* key) {
  // The type is checked before reading, because get<std::string>() throws on other types; a number
  // 12 therefore reads as "" and the rest of the unit survives.
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return {};
  return QString::fromStdString(it->get<std::string>());
}

// Keys are compared exactly, so "Retail" does not match "retail". The search ends at the first
// hit; without units the answer is false.
bool anyActivityIn(const std::vector<BusinessUnit>& units, std::initializer_list<const char*> keys) {
  for (const BusinessUnit& unit : units) {
    for (const QString& activity : unit.activities) {
      for (const char* key : keys) {
        if (activity == QLatin1String(key)) return true;
      }
    }
  }
  return false;
}

}  // namespace

BusinessUnit BusinessUnit::fromJson(const Json& value) {
  if (!value.is_object()) return {};
  BusinessUnit unit{
      .name = textOrEmpty(value, "name"),
      .city = textOrEmpty(value, "city"),
      .address = textOrEmpty(value, "address"),
      .number = textOrEmpty(value, "number"),
      .activities = {},
  };
  auto activities = value.find("activities");
  // The test against end() must come first, since the iterator may not be dereferenced when the
  // key is missing.
  if (activities != value.end() && activities->is_array()) {
    for (const Json& activity : *activities) {
      if (activity.is_string()) unit.activities.append(QString::fromStdString(activity.get<std::string>()));
    }
  }
  return unit;
}

Json BusinessUnit::toJson() const {
  Json keys = Json::array();
  for (const QString& activity : activities) keys.push_back(activity.toStdString());
  return Json{
      {"name", name.toStdString()},
      {"city", city.toStdString()},
      {"address", address.toStdString()},
      {"number", number.toStdString()},
      {"activities", std::move(keys)},
  };
}

// A name of " " still counts as blank, but a single activity is enough to keep a unit that has no
// text at all.
bool BusinessUnit::isEmpty() const {
  return name.trimmed().isEmpty() && city.trimmed().isEmpty() && address.trimmed().isEmpty() &&
         number.trimmed().isEmpty() && activities.isEmpty();
}

bool BusinessUnit::isComplete() const { return !name.trimmed().isEmpty() && !activities.isEmpty(); }

std::vector<BusinessUnit> BusinessUnit::listFrom(const Json& value) {
  std::vector<BusinessUnit> units;
  if (!value.is_array()) return units;
  for (const Json& element : value) {
    // An element that is not an object comes back as the empty unit and falls out here: [5,
    // {"city": "X"}] gives one unit.
    BusinessUnit unit = fromJson(element);
    if (!unit.isEmpty()) units.push_back(std::move(unit));
  }
  return units;
}

Json BusinessUnit::listTo(const std::vector<BusinessUnit>& units) {
  Json list = Json::array();
  for (const BusinessUnit& unit : units) {
    if (!unit.isEmpty()) list.push_back(unit.toJson());
  }
  return list;
}

BusinessUnit BusinessUnit::copyWith(const BusinessUnitChanges& changes) const {
  // A given empty text is a value too, so it blanks the field; a missing one keeps it.
  return BusinessUnit{
      .name = changes.name.value_or(name),
      .city = changes.city.value_or(city),
      .address = changes.address.value_or(address),
      .number = changes.number.value_or(number),
      .activities = changes.activities.value_or(activities),
  };
}

CompanyModuleSet BusinessUnit::modulesFor(const std::vector<BusinessUnit>& units) {
  // Each test adds to the set independently: units with "market" and "beauty" give accounting, pos
  // and sef. No units, or keys named in none of the lists, leave accounting alone.
  CompanyModuleSet modules{CompanyModule::accounting};
  if (anyActivityIn(units, {"retail", "market", "wholesale", "pharmacy", "parts", "warehouse"})) {
    modules.insert(CompanyModule::pos);
  }
  if (anyActivityIn(units, {"catering"})) modules.insert(CompanyModule::rest);
  if (anyActivityIn(units, {"clinic"})) modules.insert(CompanyModule::clinic);
  if (anyActivityIn(units, {"services", "beauty", "construction", "vehicles"})) modules.insert(CompanyModule::sef);
  return modules;
}

}  // namespace vt
