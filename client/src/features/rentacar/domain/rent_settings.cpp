/*
 * Converts the rental settings between the JSON kept in the company row and RentSettings. Small
 * typed readers fetch each key: a missing or null key gives a default, and a wrong type goes to
 * refuse, which throws, so a caller gets complete settings or an exception. Writing uses the same
 * key names as reading, so the two sides must change together.
 */
#include "features/rentacar/domain/rent_settings.h"

#include <cmath>
#include <limits>
#include <string>

#include "features/companies/domain/company.h"
#include "platform/data/column_values.h"

namespace vt {

namespace {

// Never returns, so the readers can use the value straight after their type check. A text under
// km_per_day gives: rental_settings.km_per_day: expected a number, got "100".
[[noreturn]] void refuse(const std::string& key, const char* expected, const Json& got) {
  throw RentSettingsUnreadable("rental_settings." + key + ": expected " + expected + ", got " + got.dump());
}

// Null counts as missing, which is how an open date bound written by boundToJson comes back. The
// pointer leads into `object` and is valid only as long as it.
const Json* member(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

QString text(const Json& object, const char* key, const std::string& path) {
  const Json* value = member(object, key);
  if (!value) return {};
  if (!value->is_string()) refuse(path, "a text", *value);
  return QString::fromStdString(value->get<std::string>());
}

double number(const Json& object, const char* key, const std::string& path) {
  const Json* value = member(object, key);
  if (!value) return 0;
  // Integers and fractions both pass; a number written as text, such as "5", is refused.
  if (!value->is_number()) refuse(path, "a number", *value);
  return value->get<double>();
}

// The number's fraction dropped, held inside the range of an int.
int whole(const Json& object, const char* key, int fallback, const std::string& path) {
  const Json* value = member(object, key);
  if (!value) return fallback;
  if (!value->is_number()) refuse(path, "a number", *value);
  // Truncates toward zero, so 2.9 becomes 2 and -2.9 becomes -2. The limits are tested before the
  // cast because converting a double outside int's range is undefined; 3e9 becomes 2147483647.
  const double truncated = std::trunc(value->get<double>());
  if (!std::isfinite(truncated) || truncated > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (truncated < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(truncated);
}

bool flag(const Json& object, const char* key, bool fallback, const std::string& path) {
  const Json* value = member(object, key);
  if (!value) return fallback;
  if (!value->is_boolean()) refuse(path, "true or false", *value);
  return value->get<bool>();
}

const Json* array(const Json& object, const char* key) {
  const Json* value = member(object, key);
  // The key serves as the path in the message too, which fits only lists at the top level of the
  // settings.
  if (value && !value->is_array()) refuse(key, "a list", *value);
  return value;
}

// Texts as they are, anything else in its JSON text form.
QList<QString> texts(const Json* list) {
  QList<QString> read;
  if (!list) return read;
  for (const Json& element : *list)
    read.append(QString::fromStdString(element.is_string() ? element.get<std::string>() : element.dump()));
  return read;
}

// Lenient: a date or a date and time; what does not parse leaves no bound.
std::optional<QDate> boundOf(const Json& object, const char* key, const std::string& path) {
  const Json* value = member(object, key);
  if (!value) return std::nullopt;
  // This check must stay outside the try: RentSettingsUnreadable is itself a
  // std::invalid_argument, so the catch below would swallow the refusal and leave the bound open.
  if (!value->is_string()) refuse(path, "a date text", *value);
  try {
    return dayOf(*value);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// Zero-padded, so 5 March 2025 is written as 2025-03-05.
Json boundToJson(const std::optional<QDate>& day) {
  if (!day) return nullptr;
  return QStringLiteral("%1-%2-%3")
      .arg(day->year(), 4, 10, QLatin1Char('0'))
      .arg(day->month(), 2, 10, QLatin1Char('0'))
      .arg(day->day(), 2, 10, QLatin1Char('0'))
      .toStdString();
}

Json textList(const QList<QString>& list) {
  Json out = Json::array();
  for (const QString& each : list) out.push_back(each.toStdString());
  return out;
}

}  // namespace

RentExtra RentExtra::fromJson(const Json& object) {
  return RentExtra{.name = text(object, "name", "extras.name"),
                   .price = number(object, "price", "extras.price"),
                   .perDay = flag(object, "per_day", true, "extras.per_day")};
}

// The JSON library turns a braced list of pairs that each start with a text into an object, not an
// array.
Json RentExtra::toJson() const {
  return Json{{"name", name.toStdString()}, {"price", price}, {"per_day", perDay}};
}

// These words are also the stored form of the kind. Renaming "seasonal" here alone would make
// saved seasonal rules read back as discounts.
QString toName(PriceRuleKind kind) {
  return kind == PriceRuleKind::seasonal ? QStringLiteral("seasonal") : QStringLiteral("discount");
}

QString toString(PriceRuleKind kind) { return QStringLiteral("PriceRuleKind.") + toName(kind); }

PriceRule PriceRule::fromJson(const Json& object) {
  const QString kindName = text(object, "kind", "rules.kind");
  return PriceRule{.name = text(object, "name", "rules.name"),
                   .kind = kindName == QLatin1String("seasonal") ? PriceRuleKind::seasonal : PriceRuleKind::discount,
                   .minDays = whole(object, "min_days", 1, "rules.min_days"),
                   .from = boundOf(object, "from", "rules.from"),
                   .to = boundOf(object, "to", "rules.to"),
                   .percentOff = number(object, "percent_off", "rules.percent_off"),
                   .dailyRate = number(object, "daily_rate", "rules.daily_rate"),
                   .vehicleClass = text(object, "vehicle_class", "rules.vehicle_class"),
                   .vehicleId = text(object, "vehicle_id", "rules.vehicle_id"),
                   .active = flag(object, "active", true, "rules.active")};
}

Json PriceRule::toJson() const {
  return Json{{"name", name.toStdString()},
              {"kind", toName(kind).toStdString()},
              {"min_days", minDays},
              {"from", boundToJson(from)},
              {"to", boundToJson(to)},
              {"percent_off", percentOff},
              {"daily_rate", dailyRate},
              {"vehicle_class", vehicleClass.toStdString()},
              {"vehicle_id", vehicleId.toStdString()},
              {"active", active}};
}

QList<QString> RentSettings::defaultClasses() {
  return {QStringLiteral("Ekonomike"), QStringLiteral("Kompakte"), QStringLiteral("Mesatare"), QStringLiteral("SUV"),
          QStringLiteral("Premium"),   QStringLiteral("Furgon"),   QStringLiteral("Kamper")};
}

// Built once on first use and shared by reference; fromJson hands out a copy of it.
const RentSettings& RentSettings::defaults() {
  static const RentSettings shared{};
  return shared;
}

RentSettings RentSettings::fromJson(const Json& value) {
  if (!value.is_object()) return defaults();
  RentSettings read;
  read.classes = texts(array(value, "classes"));
  // A missing or empty list falls back to the built-in classes, so settings read from JSON always
  // offer some. Locations, extras and rules may stay empty.
  if (read.classes.isEmpty()) read.classes = defaultClasses();
  read.locations = texts(array(value, "locations"));
  // Entries that are no objects are skipped, while an object with a wrongly typed field still
  // throws.
  if (const Json* list = array(value, "extras"))
    for (const Json& element : *list)
      if (element.is_object()) read.extras.append(RentExtra::fromJson(element));
  // The stored order is kept because it carries meaning: between equally specific rules,
  // RentPricing::quote takes the later one.
  if (const Json* list = array(value, "rules"))
    for (const Json& element : *list)
      if (element.is_object()) read.rules.append(PriceRule::fromJson(element));
  read.defaultDeposit = number(value, "default_deposit", "default_deposit");
  read.kmPerDay = whole(value, "km_per_day", 0, "km_per_day");
  return read;
}

// Builds the object from the fields alone, so a stored key that fromJson doesn't read is lost once
// the settings are saved from here.
Json RentSettings::toJson() const {
  Json extrasJson = Json::array();
  for (const RentExtra& extra : extras) extrasJson.push_back(extra.toJson());
  Json rulesJson = Json::array();
  for (const PriceRule& rule : rules) rulesJson.push_back(rule.toJson());
  return Json{{"locations", textList(locations)}, {"extras", extrasJson},
              {"rules", rulesJson},              {"classes", textList(classes)},
              {"default_deposit", defaultDeposit}, {"km_per_day", kmPerDay}};
}

// An unset change keeps the present value, while a set but empty list clears it: `rules` holding
// an empty list removes all price rules.
RentSettings RentSettings::copyWith(const Changes& changes) const {
  RentSettings copy = *this;
  if (changes.locations) copy.locations = *changes.locations;
  if (changes.extras) copy.extras = *changes.extras;
  if (changes.rules) copy.rules = *changes.rules;
  if (changes.defaultDeposit) copy.defaultDeposit = *changes.defaultDeposit;
  if (changes.kmPerDay) copy.kmPerDay = *changes.kmPerDay;
  return copy;
}

// Parses the JSON anew on each call and caches nothing, so keep the result when several values are
// needed.
RentSettings rentSettingsOf(const Company& company) { return RentSettings::fromJson(company.rentalSettings); }

}  // namespace vt
