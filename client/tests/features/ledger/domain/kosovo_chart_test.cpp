/*
 * Pins the fixed chart of accounts: lookup by code, size and order, the class an account shares
 * with its heading, and which rows take postings. The posting list is checked against the full
 * chart, so the two cannot drift apart. The named account constants are then looked up through the
 * same byCode, which ties them to real rows. The last test covers account classes and the side on
 * which their balance grows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "features/ledger/domain/account_codes.h"
#include "features/ledger/domain/kosovo_chart.h"

namespace vt {

TEST(KosovoChart, ByCodeMatchesTheExactText) {
  struct Case {
    const char* code;
    const char* name;
    AccountClass accountClass;
    bool isHeader;
  };
  const Case found[] = {
      {"0900", "Zhvlerësimi i akumuluar", AccountClass::asset, false},
      {"7", "Të hyrat", AccountClass::revenue, true},
      {"5", "Shpenzimet", AccountClass::expense, true},
      {"2050", "Avanset e marra nga blerësit", AccountClass::liability, false},
      {"5750", "Reprezentacion (deri 1 % e të hyrave)", AccountClass::expense, false},
  };
  // ASSERT rather than EXPECT guards the optional: an absent account ends the test before the
  // lines below dereference it.
  for (const Case& c : found) {
    const auto account = KosovoChart::byCode(QString::fromUtf8(c.code));
    ASSERT_TRUE(account) << c.code;
    EXPECT_EQ(account->code, QString::fromUtf8(c.code));
    EXPECT_EQ(account->name, QString::fromUtf8(c.name));
    EXPECT_EQ(account->accountClass, c.accountClass) << c.code;
    EXPECT_EQ(account->isHeader, c.isHeader) << c.code;
  }
  // Codes are text, not numbers: "900" would equal 0900 and "7000.0" would equal 7000 if they were
  // parsed. "09" shows that a prefix is not enough, and surrounding spaces are not trimmed.
  for (const char* code : {"900", " 0900", "0900 ", "", "09", "4", "6000", "7000.0"}) {
    EXPECT_FALSE(KosovoChart::byCode(QString::fromUtf8(code))) << '"' << code << '"';
  }
}

TEST(KosovoChart, ShapeOfTheChart) {
  const auto& accounts = KosovoChart::accounts();
  // The 52 rows are 6 headings plus the 46 posting accounts counted in the next test. Adding an
  // account that takes postings changes both counts.
  ASSERT_EQ(accounts.size(), 52u);
  EXPECT_EQ(accounts.front().code, QStringLiteral("0"));
  EXPECT_EQ(accounts.back().code, QStringLiteral("7900"));
  EXPECT_EQ(std::count_if(accounts.begin(), accounts.end(), [](const Account& a) { return a.isLocked; }), 29);

  std::set<QString> codes;
  std::vector<QString> headers;
  for (const Account& account : accounts) {
    // insert reports false for a code already in the set. byCode returns a single account, so one
    // of two rows with the same code could not be reached.
    EXPECT_TRUE(codes.insert(account.code).second) << "repeated " << account.code.toStdString();
    if (account.isHeader) {
      headers.push_back(account.code);
      EXPECT_FALSE(account.isLocked);
    }
    // Every account sits in the class of its heading digit.
    const auto heading = KosovoChart::byCode(account.code.left(1));
    // The first character is the heading's code, so 0900 is compared with "0". A heading is
    // compared with itself.
    ASSERT_TRUE(heading) << account.code.toStdString();
    EXPECT_EQ(account.accountClass, heading->accountClass) << account.code.toStdString();
  }
  // There is no heading 4 or 6, so an account starting with either digit would already fail the
  // lookup in the loop. The vector also fixes the order of the headings.
  EXPECT_EQ(headers, (std::vector<QString>{"0", "1", "2", "3", "5", "7"}));
}

TEST(KosovoChart, PostingAccountsAreTheRowsWithoutHeaders) {
  const auto& posting = KosovoChart::postingAccounts();
  ASSERT_EQ(posting.size(), 46u);
  EXPECT_EQ(posting.front().code, QStringLiteral("0200"));
  EXPECT_EQ(posting.back().code, QStringLiteral("7900"));
  // Filtering the full chart keeps its order, so the comparison fails on a moved row as well as on
  // an extra or absent one.
  std::vector<Account> expected;
  std::copy_if(KosovoChart::accounts().begin(), KosovoChart::accounts().end(), std::back_inserter(expected),
               [](const Account& a) { return !a.isHeader; });
  EXPECT_EQ(posting, expected);
}

// A named code the chart lacks would post to an account nobody can see.
TEST(KosovoChart, EveryNamedCodeIsAnAccountThatTakesPostings) {
  // The list is kept by hand: a new constant is covered only once it is added here.
  const QString* named[] = {
      &accounts::kLandAndBuildings,
      &accounts::kMachinery,
      &accounts::kVehicles,
      &accounts::kOfficeEquipment,
      &accounts::kAccumulatedDepreciation,
      &accounts::kCash,
      &accounts::kBank,
      &accounts::kReceivables,
      &accounts::kStock,
      &accounts::kPurchaseVat,
      &accounts::kImportVat,
      &accounts::kPrepayments,
      &accounts::kPayables,
      &accounts::kAdvancesReceived,
      &accounts::kSalesVat,
      &accounts::kNetWages,
      &accounts::kWageTax,
      &accounts::kPensionContributions,
      &accounts::kProfitTaxPayable,
      &accounts::kWithholdingTax,
      &accounts::kCustoms,
      &accounts::kExcise,
      &accounts::kShareCapital,
      &accounts::kRetainedEarnings,
      &accounts::kYearResult,
      &accounts::kCostOfGoodsSold,
      &accounts::kGrossWages,
      &accounts::kEmployerPension,
      &accounts::kRent,
      &accounts::kProfessionalServices,
      &accounts::kDepreciation,
      &accounts::kOtherExpenses,
      &accounts::kGoodsRevenue,
      &accounts::kDiscountsGiven,
      &accounts::kServiceRevenue,
  };
  for (const QString* code : named) {
    const std::optional<Account> account = KosovoChart::byCode(*code);
    ASSERT_TRUE(account.has_value()) << code->toStdString();
    EXPECT_FALSE(account->isHeader) << code->toStdString();
  }
  // This constant is the exception: its code must stay off the chart, so it does not belong in the
  // list above.
  EXPECT_FALSE(KosovoChart::byCode(accounts::kLandOutsideChart).has_value());
}

TEST(AccountClass, DebitNormalClassesAndNames) {
  struct Case {
    AccountClass accountClass;
    const char* name;
    bool isDebitNormal;
  };
  const Case cases[] = {
      {AccountClass::asset, "asset", true},       {AccountClass::liability, "liability", false},
      {AccountClass::equity, "equity", false},    {AccountClass::revenue, "revenue", false},
      {AccountClass::expense, "expense", true},
  };
  for (const Case& c : cases) {
    // Debit-normal means that debits raise the balance, as for assets and expenses. For the other
    // three classes credits raise it.
    EXPECT_EQ(isDebitNormal(c.accountClass), c.isDebitNormal) << c.name;
    EXPECT_EQ(toName(c.accountClass), QString::fromUtf8(c.name));
    EXPECT_EQ(accountClassFromName(QString::fromUtf8(c.name)), c.accountClass);
  }
  EXPECT_FALSE(accountClassFromName(QStringLiteral("Asset")));
  // Accumulated depreciation is a contra asset: its balance reads debit minus credit.
  EXPECT_TRUE(isDebitNormal(KosovoChart::byCode(QStringLiteral("0900"))->accountClass));
}

}  // namespace vt
