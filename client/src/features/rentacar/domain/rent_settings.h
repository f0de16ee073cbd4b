#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "platform/data/json.h"

namespace vt {

struct Company;
struct FixedAsset;

// The stored settings hold a value of the wrong JSON type under a known key;
// the text names the key ("rental_settings.default_deposit: ...").
class RentSettingsUnreadable : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An extra that can be booked with a car.
struct RentExtra {
  QString name{};
  double price = 0;
  // Charged per rental day; once per rental when false.
  bool perDay = true;

  static RentExtra fromJson(const Json& object);
  // "name", "price", "per_day".
  Json toJson() const;

  bool operator==(const RentExtra&) const = default;
};

enum class PriceRuleKind { discount, seasonal };

QString toName(PriceRuleKind kind);
// "PriceRuleKind.<name>".
QString toString(PriceRuleKind kind);

// A discount (percent off) or a seasonal daily rate, limited by rental
// length, pickup window, vehicle class or one car.
struct PriceRule {
  QString name{};
  PriceRuleKind kind = PriceRuleKind::discount;
  int minDays = 1;
  // First and last pickup day; none leaves that side open.
  std::optional<QDate> from{};
  std::optional<QDate> to{};
  double percentOff = 0;
  double dailyRate = 0;
  QString vehicleClass{};
  QString vehicleId{};
  bool active = true;

  static PriceRule fromJson(const Json& object);
  Json toJson() const;

  // Whether the rule prices this car for a rental of `days` picked up at
  // `pickup` (only the pickup's calendar day counts for the window).
  bool appliesTo(const FixedAsset& vehicle, const QDateTime& pickup, int days) const;

  bool operator==(const PriceRule&) const = default;
};

// What a company's rent-a-car desk offers: places, extras, price rules,
// classes, the deposit proposed and the kilometres included per day (0: no
// limit). Kept inside the company row as one JSON object.
struct RentSettings {
  QList<QString> locations{};
  QList<RentExtra> extras{};
  QList<PriceRule> rules{};
  QList<QString> classes = defaultClasses();
  double defaultDeposit = 0;
  int kmPerDay = 0;

  static QList<QString> defaultClasses();
  static const RentSettings& defaults();

  // A value that is no object gives the defaults; a wrong type under a key
  // throws RentSettingsUnreadable.
  static RentSettings fromJson(const Json& value);
  Json toJson() const;

  // The classes are never replaced.
  struct Changes {
    std::optional<QList<QString>> locations{};
    std::optional<QList<RentExtra>> extras{};
    std::optional<QList<PriceRule>> rules{};
    std::optional<double> defaultDeposit{};
    std::optional<int> kmPerDay{};
  };
  RentSettings copyWith(const Changes& changes) const;

  bool operator==(const RentSettings&) const = default;
};

// The company's settings as stored; throws RentSettingsUnreadable when they
// cannot be read. The company row itself stays readable either way.
RentSettings rentSettingsOf(const Company& company);

}  // namespace vt
