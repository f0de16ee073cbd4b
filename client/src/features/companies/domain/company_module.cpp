#include "features/companies/domain/company_module.h"

#include <algorithm>

#include "platform/l10n/inline_text.h"

namespace vt {

const std::vector<CompanyModule>& allCompanyModules() {
  static const std::vector<CompanyModule> modules{
      CompanyModule::accounting, CompanyModule::sef,  CompanyModule::pos,    CompanyModule::rest,
      CompanyModule::agent,      CompanyModule::rent, CompanyModule::clinic,
  };
  return modules;
}

QString toName(CompanyModule module) {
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
  return {};
}

std::optional<CompanyModule> companyModuleFromName(const QString& name) {
  for (CompanyModule module : allCompanyModules()) {
    if (toName(module) == name) return module;
  }
  return std::nullopt;
}

QString title(CompanyModule module, const AppL10n& l10n) {
  switch (module) {
    case CompanyModule::accounting:
      return tr3(l10n, QStringLiteral("Accounting"), QStringLiteral("Llogaritaria"), QStringLiteral("Računovodstvo"));
    case CompanyModule::sef:
      return tr3(l10n, QStringLiteral("Fiscal till (SEF)"), QStringLiteral("Arka fiskale SEF"),
                 QStringLiteral("Fiskalna kasa (SEF)"));
    case CompanyModule::pos:
      return tr3(l10n, QStringLiteral("Shop till"), QStringLiteral("Shitja (dyqan)"),
                 QStringLiteral("Prodavnica (kasa)"));
    case CompanyModule::rest:
      return tr3(l10n, QStringLiteral("Venue"), QStringLiteral("Lokali"), QStringLiteral("Lokal"));
    case CompanyModule::agent:
      return tr3(l10n, QStringLiteral("Field agent"), QStringLiteral("Agjenti"), QStringLiteral("Terenski agent"));
    case CompanyModule::rent:
      return QStringLiteral("Rent-a-car");
    case CompanyModule::clinic:
      return tr3(l10n, QStringLiteral("Clinic"), QStringLiteral("Klinika"), QStringLiteral("Klinika"));
  }
  return {};
}

QString subtitle(CompanyModule module, const AppL10n& l10n) {
  switch (module) {
    case CompanyModule::accounting:
      return tr3(l10n, QStringLiteral("Books, VAT, declarations, payroll"),
                 QStringLiteral("Librat, TVSH, deklarimet, pagat"), QStringLiteral("Knjige, PDV, prijave, plate"));
    case CompanyModule::sef:
      return tr3(l10n, QStringLiteral("Fiscal receipts and the ATK reports"),
                 QStringLiteral("Kuponët fiskalë dhe raportet për ATK"),
                 QStringLiteral("Fiskalni računi i izveštaji za ATK"));
    case CompanyModule::pos:
      return tr3(l10n, QStringLiteral("The shop's till, items and stock"),
                 QStringLiteral("Arka e dyqanit, artikujt dhe stoku"), QStringLiteral("Kasa prodavnice, artikli i zalihe"));
    case CompanyModule::rest:
      return tr3(l10n, QStringLiteral("Tables, orders and the kitchen"),
                 QStringLiteral("Tavolinat, porositë dhe kuzhina"), QStringLiteral("Stolovi, porudžbine i kuhinja"));
    case CompanyModule::agent:
      return tr3(l10n, QStringLiteral("Sales on the road, orders and debts"),
                 QStringLiteral("Shitja në terren, porositë dhe borxhet"),
                 QStringLiteral("Prodaja na terenu, porudžbine i dugovi"));
    case CompanyModule::rent:
      return tr3(l10n, QStringLiteral("Fleet, contracts and returns"), QStringLiteral("Flota, kontratat dhe kthimet"),
                 QStringLiteral("Vozni park, ugovori i vraćanja"));
    case CompanyModule::clinic:
      return tr3(l10n, QStringLiteral("Appointments, patients and the till"),
                 QStringLiteral("Terminet, pacientët dhe arka"), QStringLiteral("Termini, pacijenti i kasa"));
  }
  return {};
}

std::optional<QString> appUrl(CompanyModule module) {
  switch (module) {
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
  if (result.isEmpty()) return {CompanyModule::accounting};
  return result;
}

void CompanyModuleSet::insert(CompanyModule module) {
  if (!contains(module)) modules_.push_back(module);
}

bool CompanyModuleSet::contains(CompanyModule module) const {
  return std::find(modules_.begin(), modules_.end(), module) != modules_.end();
}

Json CompanyModuleSet::toJson() const {
  Json names = Json::array();
  for (CompanyModule module : modules_) names.push_back(toName(module).toStdString());
  return names;
}

}  // namespace vt
