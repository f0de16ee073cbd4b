/*
 * Describes the posting purposes in one table: stored name, group, caption and default account
 * code. Lookups by purpose index the table with the enum's value, while searches by name or group
 * scan it. The list of purposes is built from the same rows, so the table's order is also the
 * order callers see.
 */
#include "features/ledger/domain/account_purpose.h"

#include <array>

#include "features/ledger/domain/account_codes.h"

namespace vt {

namespace {

// The name and label point to literals and defaultCode refers to a constant of account_codes.h, so
// a row owns no text. A reference member must be bound, hence a table with fewer rows than its
// size does not compile.
struct PurposeInfo {
  AccountPurpose purpose;
  const char* name;
  AccountGroup group;
  const char* label;
  const QString& defaultCode;
};

// The rows must stand in the enum's declaration order, since info uses the enum value as the
// index; swapping two rows would give each purpose the other's details without a compile error. A
// new purpose needs a row at its place and a larger array size. Names are what mappings are stored
// under, so a renamed one no longer matches older data.
const std::array<PurposeInfo, 25>& purposeTable() {
  using enum AccountPurpose;
  using G = AccountGroup;
  static const std::array<PurposeInfo, 25> table{{
      {receivables, "receivables", G::partners, "Blerësit (të arkëtueshme)", accounts::kReceivables},
      {payables, "payables", G::partners, "Furnitorët (të pagueshme)", accounts::kPayables},
      {advancesIn, "advancesIn", G::partners, "Avanset e marra nga blerësit", accounts::kAdvancesReceived},
      {advancesOut, "advancesOut", G::partners, "Avanset e dhëna furnitorëve", accounts::kPrepayments},
      {stock, "stock", G::purchases, "Stoku i mallit", accounts::kStock},
      {purchaseVat, "purchaseVat", G::purchases, "TVSH e zbritshme (blerje)", accounts::kPurchaseVat},
      {customsVat, "customsVat", G::purchases, "TVSH në doganë", accounts::kImportVat},
      {purchases, "purchases", G::purchases, "Blerjet / shpenzimet (default)", accounts::kOtherExpenses},
      {customs, "customs", G::purchases, "Dogana e pagueshme", accounts::kCustoms},
      {excise, "excise", G::purchases, "Akciza e pagueshme", accounts::kExcise},
      {withholding, "withholding", G::purchases, "Tatimi në burim (qiraja 9 %)", accounts::kWithholdingTax},
      {salesVat, "salesVat", G::sales, "TVSH e pagueshme (shitje)", accounts::kSalesVat},
      {revenueGoods, "revenueGoods", G::sales, "Të hyrat nga malli", accounts::kGoodsRevenue},
      {revenueServices, "revenueServices", G::sales, "Të hyrat nga shërbimet", accounts::kServiceRevenue},
      {cogs, "cogs", G::sales, "Kosto e mallit të shitur", accounts::kCostOfGoodsSold},
      {discounts, "discounts", G::sales, "Zbritjet e dhëna", accounts::kDiscountsGiven},
      {payrollLiability, "payrollLiability", G::payroll, "Pagat neto të pagueshme", accounts::kNetWages},
      {payrollTax, "payrollTax", G::payroll, "Tatimi në paga", accounts::kWageTax},
      {contributions, "contributions", G::payroll, "Kontributet pensionale (5 % + 5 %)", accounts::kPensionContributions},
      {salaryExpense, "salaryExpense", G::payroll, "Shpenzimi i pagave bruto", accounts::kGrossWages},
      {contributionExpense, "contributionExpense", G::payroll, "Kontributi i punëdhënësit", accounts::kEmployerPension},
      {cash, "cash", G::accounting, "Arka", accounts::kCash},
      {bank, "bank", G::accounting, "Banka", accounts::kBank},
      {capital, "capital", G::accounting, "Kapitali themeltar", accounts::kShareCapital},
      {profitTax, "profitTax", G::accounting, "Tatimi në fitim", accounts::kProfitTaxPayable},
  }};
  return table;
}

// The purpose must be a declared enumerator, as the index is not checked. For example, salesVat
// has the value 11, so it reads the twelfth row and its default code is "2100".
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
  // Only a value outside the enum gets here.
  return {};
}

const std::vector<AccountPurpose>& allAccountPurposes() {
  // Built once, on the first call; later calls return the same list.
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

// Captions hold letters such as ë and are read as UTF-8; the names are plain ASCII, for which
// Latin-1 is enough.
QString label(AccountPurpose purpose) { return QString::fromUtf8(info(purpose).label); }

QString defaultCode(AccountPurpose purpose) { return info(purpose).defaultCode; }

std::vector<AccountPurpose> inGroup(AccountGroup wanted) {
  std::vector<AccountPurpose> purposes;
  // For sales this gives salesVat, revenueGoods, revenueServices, cogs and discounts.
  for (const PurposeInfo& row : purposeTable()) {
    if (row.group == wanted) purposes.push_back(row.purpose);
  }
  return purposes;
}

}  // namespace vt
