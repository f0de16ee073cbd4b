/*
 * Pins how a statement line's links are set and cleared through copyWith, and which kind makes a
 * cash movement a deposit.
 */
#include <gtest/gtest.h>

#include "features/bank/domain/bank_transaction.h"
#include "features/bank/domain/cash_movement.h"

namespace vt {

namespace {

BankTransaction line() {
  return BankTransaction{
      .id = QStringLiteral("t1"),
      .companyId = QStringLiteral("c1"),
      .bankAccountId = QStringLiteral("b1"),
      .date = QDate(2025, 3, 4),
      .amount = -120.5,
      .description = QStringLiteral("Rent"),
  };
}

}  // namespace

TEST(BankTransaction, CopyWithSetsLinksButClearsThemOnlyAllTogether) {
  const BankTransaction accountMatched =
      line().copyWith({.matchedAccount = QStringLiteral("5300")});
  EXPECT_TRUE(accountMatched.isMatched());
  EXPECT_FALSE(line().isMatched());

  // A link that the call does not name is kept, so the matched account survives the adding of the
  // entry.
  const BankTransaction posted = accountMatched.copyWith({.journalEntryId = QStringLiteral("je-bank-t1")});
  EXPECT_EQ(posted.matchedAccount, QStringLiteral("5300"));
  EXPECT_EQ(posted.journalEntryId, QStringLiteral("je-bank-t1"));
  EXPECT_EQ(posted.copyWith({}), posted);

  // clearMatch wins over links given in the same call: 6000 and i1 are ignored, and the entry's
  // identifier goes too.
  const BankTransaction cleared = posted.copyWith(
      {.matchedAccount = QStringLiteral("6000"), .matchedInvoiceId = QStringLiteral("i1"), .clearMatch = true});
  EXPECT_EQ(cleared, line());
  EXPECT_FALSE(cleared.isMatched());

  EXPECT_TRUE(line().copyWith({.matchedInvoiceId = QStringLiteral("i1")}).isMatched());
}

TEST(CashMovement, OnlyExactlyInIsADeposit) {
  struct Case {
    const char* kind;
    bool isIn;
  };
  // The comparison is exact and case-sensitive, so IN and an empty kind count as no deposit.
  for (const Case& c : {Case{"in", true}, Case{"out", false}, Case{"IN", false}, Case{"", false}}) {
    EXPECT_EQ(CashMovement{.kind = QString::fromLatin1(c.kind)}.isIn(), c.isIn) << c.kind;
  }
}

}  // namespace vt
