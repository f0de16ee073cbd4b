#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vt {

// The groups the posting purposes are listed under.
enum class AccountGroup { partners, purchases, sales, payroll, accounting };

// Every group in declaration order.
const std::vector<AccountGroup>& allAccountGroups();
// The Albanian caption, shown unchanged in every language.
QString label(AccountGroup group);

// What a posting line is for. The posting rules ask the company's mapping
// which account serves a purpose; each purpose has a default code of the
// chart. Stored by name.
enum class AccountPurpose {
  receivables,
  payables,
  advancesIn,
  advancesOut,
  stock,
  purchaseVat,
  customsVat,
  purchases,
  customs,
  excise,
  withholding,
  salesVat,
  revenueGoods,
  revenueServices,
  cogs,
  discounts,
  payrollLiability,
  payrollTax,
  contributions,
  salaryExpense,
  contributionExpense,
  cash,
  bank,
  capital,
  profitTax,
};

// Every purpose in declaration order.
const std::vector<AccountPurpose>& allAccountPurposes();

QString toName(AccountPurpose purpose);
// Exact, case-sensitive match of a stored name.
std::optional<AccountPurpose> accountPurposeFromName(const QString& name);

AccountGroup group(AccountPurpose purpose);
// The Albanian caption, shown unchanged in every language.
QString label(AccountPurpose purpose);
// The chart code the purpose posts to unless the company maps it elsewhere.
QString defaultCode(AccountPurpose purpose);

// The purposes of one group in declaration order.
std::vector<AccountPurpose> inGroup(AccountGroup group);

}  // namespace vt
