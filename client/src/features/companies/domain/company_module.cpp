/*
 * Ties each company module to its stored name, its texts in the active language and its web
 * address, and keeps the set of modules switched on for a company. The names written by toName()
 * are the ones parseAll() reads back from JSON through companyModuleFromName(), so both directions
 * rest on a single mapping.
 */
#include "features/companies/domain/company_module.h"

#include <algorithm>

#include "features/companies/companies_texts.h"
#include "platform/l10n/inline_text.h"

namespace vt {

const std::vector<CompanyModule>& allCompanyModules() {
  // Looking up a stored name walks this list, so a module left out of it could be written by
  // toJson() but not read back.
  static const std::vector<CompanyModule> modules{
      CompanyModule::accounting, CompanyModule::sef,  CompanyModule::pos,    CompanyModule::rest,
      CompanyModule::agent,      CompanyModule::rent, CompanyModule::clinic,
  };
  return modules;
}

QString toName(CompanyModule module) {
  // These texts are stored data: changing one makes rows already saved under the old name
  // unreadable as that module.
  switch (module) {
    case CompanyModule::accounting:
      return QStringLiteral("accounting");
    case CompanyModule::sef:
      return QStringLiteral("sef");
    case CompanyModule::pos:
      return QStringLiteral("pos");
    case CompanyModule::rest:
      return QStringLiteral("rest");
    case CompanyModule::agent:
      return QStringLiteral("agent");
    case CompanyModule::rent:
      return QStringLiteral("rent");
    case CompanyModule::clinic:
      return QStringLiteral("clinic");
  }
  // Reached only by a value that is none of the enumerators. With no default case, compilers can
  // warn when a new module is not handled above.
  return {};
}

std::optional<CompanyModule> companyModuleFromName(const QString& name) {
  for (CompanyModule module : allCompanyModules()) {
    // Compares with toName() rather than a second table, so the two directions cannot drift apart.
    if (toName(module) == name) return module;
  }
  return std::nullopt;
}

QString title(CompanyModule module, const AppL10n& l10n) {
  switch (module) {
    case CompanyModule::accounting:
      return companies_texts::accounting.in(l10n);
    case CompanyModule::sef:
      return companies_texts::sefTitle.in(l10n);
    case CompanyModule::pos:
      return companies_texts::posTitle.in(l10n);
    case CompanyModule::rest:
      return companies_texts::restTitle.in(l10n);
    case CompanyModule::agent:
      return companies_texts::agentTitle.in(l10n);
    case CompanyModule::rent:
      return QStringLiteral("Rent-a-car");
    case CompanyModule::clinic:
      return companies_texts::clinicTitle.in(l10n);
  }
  return {};
}

QString subtitle(CompanyModule module, const AppL10n& l10n) {
  switch (module) {
    case CompanyModule::accounting:
      return companies_texts::accountingSubtitle.in(l10n);
    case CompanyModule::sef:
      return companies_texts::sefSubtitle.in(l10n);
    case CompanyModule::pos:
      return companies_texts::posSubtitle.in(l10n);
    case CompanyModule::rest:
      return companies_texts::restSubtitle.in(l10n);
    case CompanyModule::agent:
      return companies_texts::agentSubtitle.in(l10n);
    case CompanyModule::rent:
      return companies_texts::rentSubtitle.in(l10n);
    case CompanyModule::clinic:
      return companies_texts::clinicSubtitle.in(l10n);
  }
  return {};
}

std::optional<QString> appUrl(CompanyModule module) {
  switch (module) {
    // Listed explicitly although they share the result of the final return, so the switch covers
    // every module.
    case CompanyModule::accounting:
    case CompanyModule::sef:
      return std::nullopt;
    case CompanyModule::pos:
      return QStringLiteral("https://pos.vantorel.app/");
    case CompanyModule::rest:
      return QStringLiteral("https://rest.vantorel.app/");
    case CompanyModule::agent:
      return QStringLiteral("https://agent.vantorel.app/");
    case CompanyModule::rent:
      return QStringLiteral("https://rent.vantorel.app/");
    case CompanyModule::clinic:
      return QStringLiteral("https://clinic.vantorel.app/");
  }
  return std::nullopt;
}

CompanyModuleSet::CompanyModuleSet(std::initializer_list<CompanyModule> modules) {
  for (CompanyModule module : modules) insert(module);
}

CompanyModuleSet CompanyModuleSet::parseAll(const Json& value) {
  CompanyModuleSet result;
  if (value.is_array()) {
    for (const Json& element : value) {
      // Only a text can equal a module name.
      if (!element.is_string()) continue;
      if (auto module = companyModuleFromName(QString::fromStdString(element.get<std::string>()))) {
        result.insert(*module);
      }
    }
  }
  // The fallback looks at what was recognised, not at the length of the array: ["pos", "xyz",
  // "pos"] gives {pos}, while ["xyz"] and [] both give {accounting}.
  if (result.isEmpty()) return {CompanyModule::accounting};
  return result;
}

void CompanyModuleSet::insert(CompanyModule module) {
  // This check keeps the vector free of duplicates. Order is kept too, and the defaulted
  // comparison sees it: {pos, rent} and {rent, pos} are not equal.
  if (!contains(module)) modules_.push_back(module);
}

bool CompanyModuleSet::contains(CompanyModule module) const {
  return std::find(modules_.begin(), modules_.end(), module) != modules_.end();
}

Json CompanyModuleSet::toJson() const {
  // Starts as an array so that an empty set is written as [] and not as null. Read back by
  // parseAll(), that [] becomes {accounting}, so an empty set does not survive a round trip.
  Json names = Json::array();
  for (CompanyModule module : modules_) names.push_back(toName(module).toStdString());
  return names;
}

}  // namespace vt
