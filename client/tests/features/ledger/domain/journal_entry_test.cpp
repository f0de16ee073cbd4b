/*
 * Checks the arithmetic of a journal entry and the naming of journal sources. An entry's debit and
 * credit lines are added up, each total is rounded to cents, and the entry balances when the
 * rounded totals agree. Sources are tested in both directions, from value to name and back.
 */
#include <gtest/gtest.h>

#include "features/ledger/domain/journal_entry.h"

namespace vt {

namespace {

// The identifier and company are fixed, as the cases differ only in their lines.
JournalEntry withLines(QList<JournalLine> lines) {
  return JournalEntry{.id = QStringLiteral("e"), .companyId = QStringLiteral("c"), .lines = std::move(lines)};
}

JournalLine dr(const char* account, double amount) { return {.account = QString::fromUtf8(account), .debit = amount}; }
JournalLine cr(const char* account, double amount) { return {.account = QString::fromUtf8(account), .credit = amount}; }

}  // namespace

TEST(JournalEntry, BalancesWhenTheRoundedTotalsDifferByLessThanHalfACent) {
  struct Case {
    const char* name;
    QList<JournalLine> lines;
    double totalDebit;
    double totalCredit;
    bool balanced;
  };
  const Case cases[] = {
      {"debit rounds down to the credit", {dr("1000", 100.004), cr("7000", 100.00)}, 100.00, 100.00, true},
      {"credit rounds up to the debit", {dr("1000", 100.00), cr("7000", 99.996)}, 100.00, 100.00, true},
      {"a cent apart", {dr("1000", 100.00), cr("7000", 99.99)}, 100.00, 99.99, false},
      {"no lines", {}, 0.0, 0.0, true},
      // Summed first, then rounded: three times 0.004 is 0.012, so 0.01.
      {"rounded after the sum", {dr("1000", 0.004), dr("1000", 0.004), dr("1000", 0.004)}, 0.01, 0.0, false},
      {"sums that are not exact in binary", {dr("1000", 0.1), dr("1000", 0.2), cr("7000", 0.3)}, 0.3, 0.3, true},
      {"an opening line on both sides",
       {JournalLine{.account = QStringLiteral("1100"), .debit = 50, .credit = 20}, cr("3100", 30)},
       50.0,
       50.0,
       true},
  };
  for (const Case& c : cases) {
    const JournalEntry entry = withLines(c.lines);
    // 0.1 + 0.2 is not exactly 0.3 in binary, so the totals are compared with gtest's small
    // tolerance.
    EXPECT_DOUBLE_EQ(entry.totalDebit(), c.totalDebit) << c.name;
    EXPECT_DOUBLE_EQ(entry.totalCredit(), c.totalCredit) << c.name;
    EXPECT_EQ(entry.isBalanced(), c.balanced) << c.name;
  }
}

TEST(JournalSource, NamesInOrderAndExactLookup) {
  const char* names[] = {"manual",       "saleInvoice", "purchaseInvoice", "payment",  "payroll",
                         "depreciation", "vatReturn",   "opening",         "rent",     "statement",
                         "compensation", "transfer",    "advance",         "yearClose"};
  // Stops the test before the loop can index past a shorter list. A new source also fails here
  // until its name is added above, in the same position.
  ASSERT_EQ(allJournalSources().size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const JournalSource source = allJournalSources()[i];
    EXPECT_EQ(toName(source), QString::fromUtf8(names[i]));
    EXPECT_EQ(journalSourceFromName(QString::fromUtf8(names[i])), source);
  }
  // The match is on the exact text: "Manual" differs only in case and " manual" only by a leading
  // space.
  for (const char* name : {"bank", "Manual", "", "year_close", " manual"}) {
    EXPECT_FALSE(journalSourceFromName(QString::fromUtf8(name))) << name;
  }
}

}  // namespace vt
