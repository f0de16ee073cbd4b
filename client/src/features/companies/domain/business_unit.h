#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "features/companies/domain/company_module.h"
#include "platform/data/json.h"

namespace vt {

struct BusinessUnitChanges;

// One business unit of a company as the tax office lists it (shop, warehouse,
// office).
struct BusinessUnit {
  QString name{};
  QString city{};
  QString address{};
  // The unit's number.
  QString number{};
  // Activity keys: "retail", "market", "wholesale", "catering", "services",
  // "beauty", "clinic", "pharmacy", "construction", "vehicles", "parts",
  // "warehouse".
  QStringList activities{};

  // Anything but a JSON object gives the empty unit; missing or non-text
  // values read as "", and only the text elements of "activities" remain.
  static BusinessUnit fromJson(const Json& value);
  Json toJson() const;

  // Name, city, address and number blank after trimming and no activities.
  bool isEmpty() const;
  // A trimmed name and at least one activity.
  bool isComplete() const;

  // Anything but a JSON array gives no units; empty units are dropped.
  static std::vector<BusinessUnit> listFrom(const Json& value);
  // The JSON array of the units that are not empty.
  static Json listTo(const std::vector<BusinessUnit>& units);

  BusinessUnit copyWith(const BusinessUnitChanges& changes) const;

  // The modules that the units' activities call for; accounting always first.
  static CompanyModuleSet modulesFor(const std::vector<BusinessUnit>& units);

  bool operator==(const BusinessUnit&) const = default;
};

// Arguments of BusinessUnit::copyWith; a value left out keeps the current one.
struct BusinessUnitChanges {
  std::optional<QString> name{};
  std::optional<QString> city{};
  std::optional<QString> address{};
  std::optional<QString> number{};
  std::optional<QStringList> activities{};
};

}  // namespace vt
