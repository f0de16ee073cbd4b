#include "features/ledger/domain/account_purpose.h"

#include <array>

namespace vt {

namespace {

struct PurposeInfo {
  AccountPurpose purpose;
  const char* name;
  AccountGroup group;
  const char* label;
  const char* defaultCode;
};

const std::array<PurposeInfo, 25>& purposeTable() {
  using enum AccountPurpose;
  using G = AccountGroup;
  static const std::array<PurposeInfo, 25> table{{
      {receivables, "receivables", G::partners, "Blerësit (të arkëtueshme)", "1200"},
      {payables, "payables", G::partners, "Furnitorët (të pagueshme)", "2000"},
      {advancesIn, "advancesIn", G::partners, "Avanset e marra nga blerësit", "2050"},
      {advancesOut, "advancesOut", G::partners, "Avanset e dhëna furnitorëve", "1500"},
      {stock, "stock", G::purchases, "Stoku i mallit", "1300"},
      {purchaseVat, "purchaseVat", G::purchases, "TVSH e zbritshme (blerje)", "1400"},
      {customsVat, "customsVat", G::purchases, "TVSH në doganë", "1450"},
      {purchases, "purchases", G::purchases, "Blerjet / shpenzimet (default)", "5900"},
      {customs, "customs", G::purchases, "Dogana e pagueshme", "2600"},
      {excise, "excise", G::purchases, "Akciza e pagueshme", "2610"},
      {withholding, "withholding", G::purchases, "Tatimi në burim (qiraja 9 %)", "2500"},
      {salesVat, "salesVat", G::sales, "TVSH e pagueshme (shitje)", "2100"},
      {revenueGoods, "revenueGoods", G::sales, "Të hyrat nga malli", "7000"},
      {revenueServices, "revenueServices", G::sales, "Të hyrat nga shërbimet", "7100"},
      {cogs, "cogs", G::sales, "Kosto e mallit të shitur", "5000"},
      {discounts, "discounts", G::sales, "Zbritjet e dhëna", "7050"},
      {payrollLiability, "payrollLiability", G::payroll, "Pagat neto të pagueshme", "2200"},
      {payrollTax, "payrollTax", G::payroll, "Tatimi në paga", "2210"},
      {contributions, "contributions", G::payroll, "Kontributet pensionale (5 % + 5 %)", "2220"},
      {salaryExpense, "salaryExpense", G::payroll, "Shpenzimi i pagave bruto", "5200"},
      {contributionExpense, "contributionExpense", G::payroll, "Kontributi i punëdhënësit", "5210"},
      {cash, "cash", G::accounting, "Arka", "1000"},
      {bank, "bank", G::accounting, "Banka", "1100"},
      {capital, "capital", G::accounting, "Kapitali themeltar", "3000"},
      {profitTax, "profitTax", G::accounting, "Tatimi në fitim", "2300"},
  }};
  return table;
}

const PurposeInfo& info(AccountPurpose purpose) { return purposeTable()[static_cast<std::size_t>(purpose)]; }

}  // namespace

const std::vector<AccountGroup>& allAccountGroups() {
  using enum AccountGroup;
  static const std::vector<AccountGroup> groups{partners, purchases, sales, payroll, accounting};
  return groups;
}

QString label(AccountGroup group) {
  switch (group) {
    case AccountGroup::partners:
      return QStringLiteral("Subjektet");
    case AccountGroup::purchases:
      return QStringLiteral("Blerjet");
    case AccountGroup::sales:
      return QStringLiteral("Shitjet");
    case AccountGroup::payroll:
      return QStringLiteral("Pagat");
    case AccountGroup::accounting:
      return QStringLiteral("Llogaritaria");
  }
  return {};
}

const std::vector<AccountPurpose>& allAccountPurposes() {
  static const std::vector<AccountPurpose> purposes = [] {
    std::vector<AccountPurpose> list;
    for (const PurposeInfo& row : purposeTable()) list.push_back(row.purpose);
    return list;
  }();
  return purposes;
}

QString toName(AccountPurpose purpose) { return QString::fromLatin1(info(purpose).name); }

std::optional<AccountPurpose> accountPurposeFromName(const QString& name) {
  for (const PurposeInfo& row : purposeTable()) {
    if (name == QLatin1String(row.name)) return row.purpose;
  }
  return std::nullopt;
}

AccountGroup group(AccountPurpose purpose) { return info(purpose).group; }

QString label(AccountPurpose purpose) { return QString::fromUtf8(info(purpose).label); }

QString defaultCode(AccountPurpose purpose) { return QString::fromLatin1(info(purpose).defaultCode); }

std::vector<AccountPurpose> inGroup(AccountGroup wanted) {
  std::vector<AccountPurpose> purposes;
  for (const PurposeInfo& row : purposeTable()) {
    if (row.group == wanted) purposes.push_back(row.purpose);
  }
  return purposes;
}

}  // namespace vt
