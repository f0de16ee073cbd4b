#pragma once

#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/data/json.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The parts of the system that can be switched on for one company. Stored by
// name, exactly as the enumerators are spelled.
enum class CompanyModule { accounting, sef, pos, rest, agent, rent, clinic };

// Every module in declaration order.
const std::vector<CompanyModule>& allCompanyModules();

QString toName(CompanyModule module);
// Exact, case-sensitive match of a stored name.
std::optional<CompanyModule> companyModuleFromName(const QString& name);

// Title and subtitle of the module picker in the active language.
QString title(CompanyModule module, const AppL10n& l10n);
QString subtitle(CompanyModule module, const AppL10n& l10n);

// The address of the module's own web application; accounting and sef have
// none.
std::optional<QString> appUrl(CompanyModule module);

// An insertion-ordered set of modules: adding a module already present
// changes nothing.
class CompanyModuleSet {
 public:
  CompanyModuleSet() = default;
  CompanyModuleSet(std::initializer_list<CompanyModule> modules);

  // A JSON array of names read in order; names that are no module are
  // skipped. Anything but an array, or an array naming no module, gives
  // {accounting}.
  static CompanyModuleSet parseAll(const Json& value);

  void insert(CompanyModule module);
  bool contains(CompanyModule module) const;
  bool isEmpty() const { return modules_.empty(); }
  int size() const { return static_cast<int>(modules_.size()); }
  auto begin() const { return modules_.begin(); }
  auto end() const { return modules_.end(); }

  // The names in the set's order.
  Json toJson() const;

  bool operator==(const CompanyModuleSet&) const = default;

 private:
  std::vector<CompanyModule> modules_;
};

}  // namespace vt
