/*
 * Fixes the account purposes, their groups and the mapping with which a company replaces default
 * accounts. Purposes and groups are compared with written tables, and the mapping tests show how
 * set, of, overrides and the JSON form fit together. An override can be stored and still change
 * nothing: when it is empty or equals the default, toJson leaves it out.
 */
#include <gtest/gtest.h>

#include <set>

#include "features/ledger/domain/account_mapping.h"
#include "features/ledger/domain/kosovo_chart.h"

namespace vt {

TEST(AccountPurpose, TheTableOfPurposes) {
  struct Case {
    const char* name;
    AccountGroup group;
    const char* label;
    const char* defaultCode;
  };
  using G = AccountGroup;
  // The loop pairs these rows with allAccountPurposes() by index, so they must stay in declaration
  // order. A purpose that is added or moved needs the same change here.
  const Case table[] = {
      {"receivables", G::partners, "Blerësit (të arkëtueshme)", "1200"},
      {"payables", G::partners, "Furnitorët (të pagueshme)", "2000"},
      {"advancesIn", G::partners, "Avanset e marra nga blerësit", "2050"},
      {"advancesOut", G::partners, "Avanset e dhëna furnitorëve", "1500"},
      {"stock", G::purchases, "Stoku i mallit", "1300"},
      {"purchaseVat", G::purchases, "TVSH e zbritshme (blerje)", "1400"},
      {"customsVat", G::purchases, "TVSH në doganë", "1450"},
      {"purchases", G::purchases, "Blerjet / shpenzimet (default)", "5900"},
      {"customs", G::purchases, "Dogana e pagueshme", "2600"},
      {"excise", G::purchases, "Akciza e pagueshme", "2610"},
      {"withholding", G::purchases, "Tatimi në burim (qiraja 9 %)", "2500"},
      {"salesVat", G::sales, "TVSH e pagueshme (shitje)", "2100"},
      {"revenueGoods", G::sales, "Të hyrat nga malli", "7000"},
      {"revenueServices", G::sales, "Të hyrat nga shërbimet", "7100"},
      {"cogs", G::sales, "Kosto e mallit të shitur", "5000"},
      {"discounts", G::sales, "Zbritjet e dhëna", "7050"},
      {"payrollLiability", G::payroll, "Pagat neto të pagueshme", "2200"},
      {"payrollTax", G::payroll, "Tatimi në paga", "2210"},
      {"contributions", G::payroll, "Kontributet pensionale (5 % + 5 %)", "2220"},
      {"salaryExpense", G::payroll, "Shpenzimi i pagave bruto", "5200"},
      {"contributionExpense", G::payroll, "Kontributi i punëdhënësit", "5210"},
      {"cash", G::accounting, "Arka", "1000"},
      {"bank", G::accounting, "Banka", "1100"},
      {"capital", G::accounting, "Kapitali themeltar", "3000"},
      {"profitTax", G::accounting, "Tatimi në fitim", "2300"},
  };
  // Stops the test before the loop could index past the end of the shorter list.
  ASSERT_EQ(allAccountPurposes().size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const AccountPurpose purpose = allAccountPurposes()[i];
    const Case& c = table[i];
    EXPECT_EQ(toName(purpose), QString::fromUtf8(c.name));
    // The JSON of a mapping uses these names as keys and skips unknown ones on reading, so
    // renaming a purpose would silently lose the overrides stored under the old name.
    EXPECT_EQ(accountPurposeFromName(QString::fromUtf8(c.name)), purpose);
    EXPECT_EQ(group(purpose), c.group) << c.name;
    EXPECT_EQ(label(purpose), QString::fromUtf8(c.label));
    EXPECT_EQ(defaultCode(purpose), QString::fromUtf8(c.defaultCode));
    // Every default is a posting account of the chart.
    const auto account = KosovoChart::byCode(defaultCode(purpose));
    // An unknown code gives an empty result, which must not be dereferenced below.
    ASSERT_TRUE(account) << c.name;
    EXPECT_FALSE(account->isHeader) << c.name;
  }
  // Upper and lower case count: with a capital letter the name finds no purpose.
  EXPECT_FALSE(accountPurposeFromName(QStringLiteral("Receivables")));
}

TEST(AccountGroup, LabelsAndPurposesInGroupOrder) {
  // The counts add up to 25, the number of rows in the table of purposes.
  const std::vector<std::pair<const char*, std::size_t>> expected{
      {"Subjektet", 4}, {"Blerjet", 7}, {"Shitjet", 5}, {"Pagat", 5}, {"Llogaritaria", 4}};
  ASSERT_EQ(allAccountGroups().size(), expected.size());
  std::vector<AccountPurpose> concatenated;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const AccountGroup g = allAccountGroups()[i];
    EXPECT_EQ(label(g), QString::fromUtf8(expected[i].first));
    const auto purposes = inGroup(g);
    EXPECT_EQ(purposes.size(), expected[i].second) << expected[i].first;
    // Joined in group order, the purposes must give the full list, so none may be left out or
    // stand in two groups.
    concatenated.insert(concatenated.end(), purposes.begin(), purposes.end());
  }
  // The groups are contiguous runs of the declaration order.
  EXPECT_EQ(concatenated, allAccountPurposes());
}

TEST(AccountMapping, SettingTheDefaultStoresTheEmptyText) {
  const AccountMapping& empty = AccountMapping::empty();
  EXPECT_EQ(empty.of(AccountPurpose::receivables), QStringLiteral("1200"));
  EXPECT_TRUE(empty.isDefault());

  const AccountMapping changed = empty.set(AccountPurpose::receivables, QStringLiteral("1210"));
  EXPECT_EQ(changed.of(AccountPurpose::receivables), QStringLiteral("1210"));
  EXPECT_FALSE(changed.isDefault());
  EXPECT_TRUE(empty.overrides().empty());  // set makes a copy

  // Going back to the default keeps the entry but empties its text. of() then answers with the
  // default 1200, and toJson writes nothing for it.
  const AccountMapping back = changed.set(AccountPurpose::receivables, QStringLiteral("1200"));
  EXPECT_EQ(back.of(AccountPurpose::receivables), QStringLiteral("1200"));
  EXPECT_EQ(back.overrides(), (AccountMapping::Overrides{{AccountPurpose::receivables, QString()}}));
  EXPECT_TRUE(back.isDefault());
  EXPECT_EQ(back.toJson(), Json::object());

  // Codes are not checked against the chart.
  EXPECT_EQ(empty.set(AccountPurpose::cash, QStringLiteral("9999")).of(AccountPurpose::cash), QStringLiteral("9999"));
}

TEST(AccountMapping, JsonHoldsOverridesOnly) {
  // Two of the four change nothing: receivables repeats its default 1200 and bank is empty. Only
  // 2110 and 2010 reach the JSON.
  const AccountMapping mapping({{AccountPurpose::salesVat, QStringLiteral("2110")},
                                {AccountPurpose::receivables, QStringLiteral("1200")},
                                {AccountPurpose::bank, QString()},
                                {AccountPurpose::payables, QStringLiteral("2010")}});
  EXPECT_EQ(mapping.toJson().dump(), R"({"salesVat":"2110","payables":"2010"})");  // insertion order

  // Four keys are dropped: salesVat is empty, cash is a number, "nothing" is no purpose and bank
  // is null.
  const AccountMapping read = AccountMapping::fromJson(Json::parse(
      R"({"salesVat": "", "cash": 1000, "payables": "2010", "nothing": "1", "bank": null, "receivables": "1200"})"));
  // Declaration order; a stored default is kept as given (no check here).
  EXPECT_EQ(read.overrides(), (AccountMapping::Overrides{{AccountPurpose::receivables, QStringLiteral("1200")},
                                                         {AccountPurpose::payables, QStringLiteral("2010")}}));
  // Payables makes the difference, as 2010 is not its default 2000.
  EXPECT_FALSE(read.isDefault());
  EXPECT_EQ(read.toJson().dump(), R"({"payables":"2010"})");
  // An array in place of the object gives no overrides and no error.
  EXPECT_TRUE(AccountMapping::fromJson(Json::array({"payables"})).overrides().empty());
}

TEST(AccountMapping, EqualityIgnoresTheOrderOfEntries) {
  const AccountMapping a(
      {{AccountPurpose::cash, QStringLiteral("1001")}, {AccountPurpose::bank, QStringLiteral("1101")}});
  const AccountMapping b(
      {{AccountPurpose::bank, QStringLiteral("1101")}, {AccountPurpose::cash, QStringLiteral("1001")}});
  EXPECT_EQ(a, b);
  EXPECT_NE(a, a.set(AccountPurpose::bank, QStringLiteral("1102")));
  // 1100 is the default for bank, so set stores an empty text. Both mappings lead to the same
  // accounts, yet they are unequal, because the stored overrides differ.
  EXPECT_NE(AccountMapping(), AccountMapping().set(AccountPurpose::bank, QStringLiteral("1100")));
}

}  // namespace vt
