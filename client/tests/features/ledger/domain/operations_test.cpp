/*
 * Checks the functions that build the lines of accounting operations: opening balances, offsets,
 * transfers, advances and the year close. They return lines only, apart from the two that make
 * identifiers. An opening and a year close add a final line for the difference, if there is one,
 * so that the result balances. The year close is the one that reads existing entries, and most of
 * its cases are about which of them count.
 */
#include <gtest/gtest.h>

#include "features/ledger/domain/operations.h"

namespace vt {

namespace {

// The fields are set by position, so this depends on the order in which JournalLine declares them.
JournalLine line(const char* account, double debit, double credit, const char* description = "",
                 std::optional<QString> partnerId = std::nullopt) {
  return JournalLine{QString::fromUtf8(account), debit, credit, QString::fromUtf8(description), std::move(partnerId)};
}

// The source can be chosen because the year close treats entries that are themselves closes
// differently.
JournalEntry entry(QDate date, QList<JournalLine> lines, JournalSource source = JournalSource::manual) {
  return JournalEntry{.id = QStringLiteral("e"),
                      .companyId = QStringLiteral("c"),
                      .date = date,
                      .lines = std::move(lines),
                      .source = source};
}

}  // namespace

TEST(Operations, OpeningBalancesEndWithTheDifferenceOnRetainedEarnings) {
  using Balances = QList<std::pair<QString, OpeningAmount>>;
  struct Case {
    const char* name;
    Balances balances;
    QList<JournalLine> lines;
  };
  // In the first case debits of 5000 against credits of 3000 leave 2000, which goes to the credit
  // of 3100. In the last, 99.999 is posted as 100, so debits of 400 against a credit of 100 leave
  // 300. When the sides are even there is no 3100 line.
  const Case cases[] = {
      {"more debit",
       {{"1100", {5000, 0}}, {"2400", {0, 3000}}},
       {line("1100", 5000, 0), line("2400", 0, 3000), line("3100", 0, 2000)}},
      {"more credit",
       {{"1100", {5000, 0}}, {"2400", {0, 6000}}},
       {line("1100", 5000, 0), line("2400", 0, 6000), line("3100", 1000, 0)}},
      {"even", {{"1100", {5000, 0}}, {"2400", {0, 5000}}}, {line("1100", 5000, 0), line("2400", 0, 5000)}},
      {"all zero", {{"1100", {0, 0}}, {"2400", {0, 0}}}, {}},
      {"nothing", {}, {}},
      {"both sides on one account, zero rows skipped, order kept",
       {{"1200", {300, 100}}, {"1000", {0, 0}}, {"0200", {99.999, 0}}},
       {line("1200", 300, 100), line("0200", 100, 0), line("3100", 0, 300)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Operations::opening(c.balances), c.lines) << c.name;
}

TEST(Operations, TwoLineOperationsCarryTheRoundedAmountOnBothLines) {
  const QString partner = QStringLiteral("p1");
  struct Case {
    const char* name;
    QList<JournalLine> built;
    QList<JournalLine> lines;
  };
  // The debit line comes first, so a transfer lists the receiving account before the one the money
  // leaves, the reverse of its arguments. In an advance only the 2050 or 1500 line carries the
  // partner's identifier; the money line has just the name. The last case moves -0.004 from an
  // account to itself and gets two zero lines, so callers must check the amount and accounts
  // beforehand.
  const Case cases[] = {
      {"offset",
       Operations::compensation(partner, QStringLiteral("Arbër"), 120.5),
       {line("2000", 120.5, 0, "Arbër", partner), line("1200", 0, 120.5, "Arbër", partner)}},
      {"till to bank",
       Operations::transfer(QStringLiteral("1000"), QStringLiteral("1100"), 250),
       {line("1100", 250, 0), line("1000", 0, 250)}},
      {"advance received",
       Operations::advanceReceived(partner, QStringLiteral("Arbër"), QStringLiteral("1100"), 80),
       {line("1100", 80, 0, "Arbër"), line("2050", 0, 80, "Arbër", partner)}},
      {"advance given",
       Operations::advanceGiven(partner, QStringLiteral("Drita"), QStringLiteral("1000"), 99.999),
       {line("1500", 100, 0, "Drita", partner), line("1000", 0, 100, "Drita")}},
      {"nothing is validated",
       Operations::transfer(QStringLiteral("1000"), QStringLiteral("1000"), -0.004),
       {line("1000", 0, 0), line("1000", 0, 0)}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.lines) << c.name;
}

// Each revenue and expense account gets a line that reverses its balance for the year, and the
// difference goes to 3200. Revenue of 1000 less expenses of 600 credits 400; revenue of 500 less
// expenses of 800 debits 300. Account 5000 comes before 7000 even though the revenue was posted
// first.
TEST(Operations, YearCloseClosesRevenueAndExpensesIntoTheYearsResult) {
  const QDate day(2025, 6, 30);
  struct Case {
    const char* name;
    QList<JournalEntry> entries;
    QList<JournalLine> lines;
  };
  // A year close already in the journal is skipped, otherwise closing again would count its debit
  // of 900 on 7000. An entry with the opening source does count, which is where the 12.5 on 7900
  // comes from. The dates 31 December 2024 and 1 January 2026 lie just outside the closed year.
  const Case cases[] = {
      {"profit",
       {entry(day, {line("1200", 1000, 0), line("7000", 0, 1000)}),
        entry(day, {line("5000", 600, 0), line("1300", 0, 600)})},
       {line("5000", 0, 600), line("7000", 1000, 0), line("3200", 0, 400)}},
      {"loss",
       {entry(day, {line("1200", 500, 0), line("7000", 0, 500)}),
        entry(day, {line("5000", 800, 0), line("1300", 0, 800)})},
       {line("5000", 0, 800), line("7000", 500, 0), line("3200", 300, 0)}},
      {"revenue and expenses cancel",
       {entry(day, {line("5210", 250, 0), line("7100", 0, 250)})},
       {line("5210", 0, 250), line("7100", 250, 0)}},
      {"an account netting to zero gets no line",
       {entry(day, {line("1200", 100, 0), line("7000", 0, 100)}),
        entry(day, {line("7000", 100, 0), line("1200", 0, 100)}),
        entry(day, {line("5100", 40, 0), line("1000", 0, 40)})},
       {line("5100", 0, 40), line("3200", 40, 0)}},
      {"other years, codes outside the chart, equity and earlier closes are left out",
       {entry(QDate(2024, 12, 31), {line("7000", 0, 70), line("1000", 70, 0)}),
        entry(QDate(2026, 1, 1), {line("7000", 0, 70), line("1000", 70, 0)}),
        entry(day, {line("4711", 0, 5), line("6000", 9, 0), line("3200", 0, 11), line("1000", 7, 0)}),
        entry(QDate(2025, 12, 31), {line("7000", 900, 0), line("3200", 0, 900)}, JournalSource::yearClose),
        entry(QDate(2025, 12, 31), {line("7900", 0, 12.5), line("1000", 12.5, 0)}, JournalSource::opening)},
       {line("7900", 12.5, 0), line("3200", 0, 12.5)}},
      {"nothing to close", {entry(day, {line("1000", 10, 0), line("3000", 0, 10)})}, {}},
      {"rounded after every line",
       {entry(day, {line("5100", 0.004, 0), line("5100", 0.004, 0), line("5100", 0.004, 0)})},
       {}},
  };
  // The running balance is rounded after each line, so three times 0.004 stays at 0 and gives no
  // line. The totals of a journal entry round after the sum and would reach 0.01.
  for (const Case& c : cases) EXPECT_EQ(Operations::yearClose(c.entries, 2025), c.lines) << c.name;
}

TEST(Operations, FixedIdentifiersOfTheEntriesThatReplaceThemselves) {
  EXPECT_EQ(Operations::openingId(QStringLiteral("c-1"), 2025), QStringLiteral("opening-c-1-2025"));
  EXPECT_EQ(Operations::yearCloseId(QStringLiteral("c-1"), 2024), QStringLiteral("close-c-1-2024"));
  // A company identifier may contain a placeholder. Filling "%1" and "%2" with chained arg calls
  // would let the year replace the "%1" that came in with the company.
  EXPECT_EQ(Operations::openingId(QStringLiteral("%1"), 2025), QStringLiteral("opening-%1-2025"));
}

}  // namespace vt
