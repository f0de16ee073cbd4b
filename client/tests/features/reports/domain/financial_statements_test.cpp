/*
 * Posts small hand-written journals and checks the statements worked out from them, from the
 * income statement to the corporate tax summary and the year close. A journal becomes a Balances
 * object, which goes into FinancialStatements with a Period or a year. The resulting rows are
 * looked up by key, with the current range in one column and the comparison range in the other.
 * The last tests go the other way: StatementData turns an amount given for a statement into a
 * journal entry.
 */
#include "features/reports/domain/financial_statements.h"

#include <QMap>
#include <gtest/gtest.h>

#include "features/ledger/domain/operations.h"
#include "features/reports/domain/statement_data.h"
#include "support/journal_lines.h"

namespace vt {
namespace {

JournalEntry entry(QDate date, QList<JournalLine> lines, JournalSource source = JournalSource::manual) {
  return JournalEntry{.companyId = "c", .date = date, .lines = std::move(lines), .source = source};
}

// A two-line entry: debit one account, credit another.
JournalEntry move(QDate date, const char* debit, const char* credit, double amount,
                  JournalSource source = JournalSource::manual) {
  return entry(date, {debitLine(debit, amount), creditLine(credit, amount)}, source);
}

// A key without a row is reported as a failure with its name and then read as 0, so the test goes
// on instead of dereferencing null.
double current(const QList<StatementLine>& lines, const char* key) {
  const StatementLine* line = lineOf(lines, key);
  EXPECT_NE(line, nullptr) << key;
  return line ? line->current : 0.0;
}

// Unlike current(), this reports nothing for an absent key: it reads as 0, so an expected 0 would
// not prove that the row exists.
double previous(const QList<StatementLine>& lines, const char* key) {
  const StatementLine* line = lineOf(lines, key);
  return line ? line->previous : 0.0;
}

// A range of whole calendar months is compared with as many whole months before it, other ranges
// with as many days. November 2023 to February 2024 is four months, so it goes back to July to
// October; 10 to 20 March 2025 is 11 days, so it goes back to 27 February to 9 March. The range 1
// to 15 March 2024 starts a month without ending one, so its 15 days decide.
TEST(PeriodTest, ComparisonRangeHasTheSameLengthAndEndsTheDayBefore) {
  struct Case {
    QDate from, to, previousFrom, previousTo;
  };
  const Case cases[] = {
      {{2024, 4, 1}, {2024, 6, 30}, {2024, 1, 1}, {2024, 3, 31}},
      {{2024, 2, 1}, {2024, 2, 29}, {2024, 1, 1}, {2024, 1, 31}},
      {{2024, 1, 1}, {2024, 12, 31}, {2023, 1, 1}, {2023, 12, 31}},
      {{2023, 11, 1}, {2024, 2, 29}, {2023, 7, 1}, {2023, 10, 31}},
      {{2025, 3, 10}, {2025, 3, 20}, {2025, 2, 27}, {2025, 3, 9}},
      {{2024, 3, 1}, {2024, 3, 15}, {2024, 2, 15}, {2024, 2, 29}},
      {{2025, 5, 7}, {2025, 5, 7}, {2025, 5, 6}, {2025, 5, 6}},
  };
  for (const Case& c : cases) {
    const Period previous = Period{c.from, c.to}.previous();
    EXPECT_EQ(previous.from, c.previousFrom) << c.from.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(previous.to, c.previousTo) << c.from.toString(Qt::ISODate).toStdString();
  }
  EXPECT_EQ((Period{{2025, 3, 10}, {2025, 3, 20}}.dayBefore()), QDate(2025, 3, 9));
  // The second argument is a month, not a quarter number: 11 falls in October to December, 5 in
  // April to June.
  EXPECT_EQ(Period::ofQuarter(2025, 11), (Period{{2025, 10, 1}, {2025, 12, 31}}));
  EXPECT_EQ(Period::ofQuarter(2025, 5), (Period{{2025, 4, 1}, {2025, 6, 30}}));
}

TEST(FinancialStatementsSumTest, CountsACodeOnceAndNeverTheYearClose) {
  const Balances balances({
      move({2025, 3, 1}, "5010", "1000", 100),
      move({2025, 3, 31}, "5400", "1000", 10.55),
      move({2025, 2, 28}, "5400", "1000", 7),                                  // the day before
      move({2025, 3, 31}, "3200", "5010", 100, JournalSource::yearClose),      // never counted
      move({2025, 3, 15}, "1000", "7000", 40),
  });
  const QDate from(2025, 3, 1), to(2025, 3, 31);
  // 5010 begins with both 5 and 50 but adds its 100 once: 100 + 10.55 = 110.55. Had the year close
  // counted, its credit of 100 on 5010 would have left 10.55.
  EXPECT_DOUBLE_EQ(FinancialStatements::sum(balances, {"5", "50"}, to, from), 110.55);
  EXPECT_DOUBLE_EQ(FinancialStatements::sum(balances, {"5"}, to), 117.55);  // no lower bound
  // The last argument, false, turns the sign to credit less debit, so revenue comes out as 40 and
  // not -40.
  EXPECT_DOUBLE_EQ(FinancialStatements::sum(balances, {"7"}, to, from, false), 40.0);
  EXPECT_DOUBLE_EQ(FinancialStatements::sum(balances, {"8"}, to, from), 0.0);
  EXPECT_DOUBLE_EQ(FinancialStatements::sum(Balances(), {"5"}, to, from), 0.0);
}

// The rows build on each other: sales are 1000 - 50 = 950, plus 20 gives revenue of 970, less 300
// gives a gross profit of 670, less 130 of operating expenses and 5 of finance costs gives 535
// before tax. Tax at 10 percent is 53.5, which leaves 481.5.
TEST(FinancialStatementsIncomeTest, GroupsRowsAndTaxesOnlyAProfit) {
  const Period year = Period::ofYear(2025);
  const Balances profit({
      move({2025, 1, 5}, "1000", "7000", 1000),
      move({2025, 1, 6}, "7050", "1000", 50),  // a discount lowers sales
      move({2025, 1, 7}, "1000", "7600", 20),
      move({2025, 2, 1}, "5000", "1300", 300),
      move({2025, 2, 2}, "5200", "1000", 100),
      move({2025, 2, 3}, "5100", "1000", 30),
      move({2025, 2, 4}, "5950", "1000", 5),
      move({2025, 2, 5}, "5990", "2300", 999),  // booked tax: in no row
      move({2024, 6, 1}, "1000", "7000", 80),
  });
  const QList<StatementLine> lines = FinancialStatements::incomeStatement(profit, year);
  ASSERT_EQ(lines.size(), 19);
  EXPECT_DOUBLE_EQ(current(lines, "isSales"), 950.0);
  EXPECT_DOUBLE_EQ(current(lines, "isRevenueTotal"), 970.0);
  EXPECT_DOUBLE_EQ(current(lines, "isGrossProfit"), 670.0);
  EXPECT_DOUBLE_EQ(current(lines, "isOpexTotal"), 130.0);
  EXPECT_DOUBLE_EQ(current(lines, "isFinanceCosts"), 5.0);
  EXPECT_DOUBLE_EQ(current(lines, "isOtherExpenses"), 0.0);
  EXPECT_DOUBLE_EQ(current(lines, "isProfitBeforeTax"), 535.0);
  // The tax is worked out from the profit, not read from the journal: the 999 booked on 5990
  // changes neither this row nor the profit before it.
  EXPECT_DOUBLE_EQ(current(lines, "isIncomeTax"), 53.5);
  EXPECT_DOUBLE_EQ(current(lines, "isProfitForPeriod"), 481.5);
  // The comparison range of 2025 is the year 2024, where just the 80 of 1 June was posted.
  EXPECT_DOUBLE_EQ(previous(lines, "isSales"), 80.0);
  EXPECT_EQ(lines.at(5).key, "isStaff");  // staff before materials

  // A loss of 200 is taxed at 0 rather than at -20, so it reaches the last row in full.
  const Balances loss({move({2025, 1, 5}, "5300", "1000", 200)});
  const QList<StatementLine> lossLines = FinancialStatements::incomeStatement(loss, year);
  EXPECT_DOUBLE_EQ(current(lossLines, "isIncomeTax"), 0.0);
  EXPECT_DOUBLE_EQ(current(lossLines, "isProfitForPeriod"), -200.0);

  for (const StatementLine& line : FinancialStatements::incomeStatement(Balances(), year)) {
    EXPECT_EQ(line.current, 0.0);
    EXPECT_EQ(line.previous, 0.0);
  }
}

// At the end of 2025 the accounts beginning with 0 and 1 net to 6077 (1200 - 100 + 4800 + 118 + 50
// + 9), and so does the other side: 5000 of capital, a result of -460.11 and 1537.11 owed. The
// sides are summed from different accounts, so a code left out of one of them shows up as a
// difference.
TEST(FinancialStatementsBalanceTest, AssetsEqualEquityAndLiabilitiesAndADividendLowersTheResult) {
  const Period year = Period::ofYear(2025);
  QList<JournalEntry> journal{
      move({2024, 12, 1}, "1100", "3000", 5000),
      move({2025, 1, 1}, "0200", "1100", 1200),
      move({2025, 1, 2}, "5800", "0900", 100),
      entry({2025, 1, 3}, {debitLine("1200", 118), creditLine("7000", 100), creditLine("2100", 18)}),
      entry({2025, 1, 4}, {debitLine("1300", 50), debitLine("1400", 9), creditLine("2000", 59)}),
      move({2025, 1, 5}, "1100", "2400", 1000),
      move({2025, 1, 6}, "5990", "2300", 3.33),
      move({2025, 2, 1}, "5200", "2200", 456.78),
  };
  const QList<StatementLine> before = FinancialStatements::balanceSheet(Balances(journal), year);
  ASSERT_EQ(before.size(), 30);
  EXPECT_NEAR(current(before, "bsAssetsTotal"), current(before, "bsEquityLiabTotal"), 0.005);
  EXPECT_DOUBLE_EQ(current(before, "bsAccumulatedDepreciation"), -100.0);
  EXPECT_LT(current(before, "bsPpeNet"), current(before, "bsPpe"));
  // A balance sheet is a position on a day, so its comparison column stands at the end of 2024,
  // when just the first entry had been posted.
  EXPECT_DOUBLE_EQ(previous(before, "bsShareCapital"), 5000.0);
  EXPECT_DOUBLE_EQ(previous(before, "bsAssetsTotal"), 5000.0);

  // The dividend is debited to 3500 and paid from 1100, so both totals fall by 250 and the sheet
  // keeps balancing. The result row carries it although it is no expense.
  journal.append(move({2025, 6, 1}, "3500", "1100", 250));
  const QList<StatementLine> after = FinancialStatements::balanceSheet(Balances(journal), year);
  EXPECT_DOUBLE_EQ(current(after, "bsResult"), current(before, "bsResult") - 250);
  EXPECT_DOUBLE_EQ(current(after, "bsEquityTotal"), current(before, "bsEquityTotal") - 250);
  EXPECT_NEAR(current(after, "bsAssetsTotal"), current(after, "bsEquityLiabTotal"), 0.005);
}

// Two journals that differ in a single sale go through the same quarter, so subtracting their rows
// shows that sale alone: 100 of profit and 18 of tax still payable make up the 118 received.
TEST(FinancialStatementsCashFlowTest, CashSaleDividendsAndComparisonColumns) {
  const Period quarter{{2025, 4, 1}, {2025, 6, 30}};
  const QList<JournalEntry> base{
      move({2025, 1, 10}, "1100", "3000", 1000),
      move({2025, 2, 10}, "3500", "1000", 100),  // dividend before the range
      entry({2025, 2, 11}, {debitLine("1000", 236), creditLine("7000", 200), creditLine("2100", 36)}),
  };
  QList<JournalEntry> withSale = base;
  withSale.append(entry({2025, 5, 2}, {debitLine("1000", 118), creditLine("7000", 100), creditLine("2100", 18)}));
  const QList<StatementLine> without = FinancialStatements::cashFlow(Balances(base), quarter);
  const QList<StatementLine> with = FinancialStatements::cashFlow(Balances(withSale), quarter);
  ASSERT_EQ(with.size(), 16);
  EXPECT_DOUBLE_EQ(current(with, "cfProfitBeforeTax") - current(without, "cfProfitBeforeTax"), 100.0);
  EXPECT_DOUBLE_EQ(current(with, "cfTaxesPayable") - current(without, "cfTaxesPayable"), 18.0);
  EXPECT_DOUBLE_EQ(current(with, "cfNetChange") - current(without, "cfNetChange"), 118.0);
  EXPECT_DOUBLE_EQ(current(with, "cfClosingCash") - current(with, "cfOpeningCash"), 118.0);

  // Each comparison amount is the row computed for the comparison range.
  const QList<StatementLine> direct = FinancialStatements::cashFlow(Balances(withSale), quarter.previous());
  // Rows are paired by position, so both calls must give the same rows in the same order; the
  // period may change the amounts but not the layout.
  for (qsizetype i = 0; i < with.size(); ++i) EXPECT_DOUBLE_EQ(with.at(i).previous, direct.at(i).current);
  EXPECT_DOUBLE_EQ(previous(with, "cfCapital"), 1000.0);

  const QList<StatementLine> equity = FinancialStatements::equityStatement(Balances(withSale), quarter);
  ASSERT_EQ(equity.size(), 5);
  // 1000 capital − 100 dividend + 200 earned before the quarter.
  EXPECT_DOUBLE_EQ(current(equity, "eqOpening"), 1100.0);
  EXPECT_DOUBLE_EQ(current(equity, "eqResult"), 100.0);
  EXPECT_DOUBLE_EQ(current(equity, "eqClosing"), 1200.0);
  EXPECT_DOUBLE_EQ(previous(equity, "eqContributions"), 1000.0);
  EXPECT_DOUBLE_EQ(previous(equity, "eqDividends"), -100.0);
}

// Ten percent of 100.15 is 10.015, rounded to 10.02. A quarter of that is 2.505, rounded to 2.51,
// so four instalments come to 10.04, slightly more than the tax.
TEST(FinancialStatementsTaxTest, SummaryOfAYear) {
  const Balances profit({
      move({2025, 1, 1}, "1000", "7000", 100.15),
      move({2025, 12, 31}, "2300", "1000", 4),
      move({2026, 1, 1}, "2300", "1000", 50),                               // next year
      move({2025, 12, 31}, "2300", "3200", 70, JournalSource::yearClose),  // never counted
      move({2025, 3, 3}, "2310", "1000", 9),                                // not 2300
      move({2025, 6, 1}, "5990", "2300", 1),                                // a credit, booked tax
  });
  const CorporateTaxSummary summary = FinancialStatements::corporateTax(profit, 2025);
  EXPECT_DOUBLE_EQ(summary.revenue, 100.15);
  EXPECT_DOUBLE_EQ(summary.profit, 100.15);
  EXPECT_DOUBLE_EQ(summary.tax, 10.02);
  EXPECT_DOUBLE_EQ(summary.quarterly, 2.51);
  // Paid adds the debits on exactly 2300 within the year, without the year close, which leaves the
  // 4 of 31 December. The credit of 1 does not reduce it, so 10.02 - 4 = 6.02 stays due.
  EXPECT_DOUBLE_EQ(summary.paid, 4.0);
  EXPECT_DOUBLE_EQ(summary.balanceDue(), 6.02);

  // A year with a loss owes no tax, so the 30 paid comes back as a negative balance due, an
  // overpayment.
  const Balances loss({move({2025, 2, 1}, "5300", "1000", 10), move({2025, 2, 2}, "2300", "1000", 30)});
  const CorporateTaxSummary lossYear = FinancialStatements::corporateTax(loss, 2025);
  EXPECT_DOUBLE_EQ(lossYear.tax, 0.0);
  EXPECT_DOUBLE_EQ(lossYear.quarterly, 0.0);
  EXPECT_DOUBLE_EQ(lossYear.balanceDue(), -30.0);
}

// Codes of class 7 outside 70 to 79 ("7", "7ë") are no revenue of the income
// statement, so neither of its profit before tax where the cash flow, the
// changes in equity and the tax summary show it; the position still carries
// them, and balances, and so does the changes in equity, which closes at the
// position's equity. A profit of 100.05 taxes to 10.01 (a half cent up).
TEST(FinancialStatementsProfitTest, EveryStatementTakesTheIncomeStatementsProfit) {
  const Period year = Period::ofYear(2025);
  // The income statement takes just the 1000 on 7000 as revenue. The 350.25 on the two other codes
  // stays out, so 1000 - 899.95 = 100.05 is left before tax and 100.05 - 10.01 = 90.04 after it.
  const Balances balances({
      move({2025, 3, 1}, "1000", "7000", 1000),
      move({2025, 3, 2}, "1000", "7", 300),
      move({2025, 3, 3}, "1000", "7ë", 50.25),
      move({2025, 3, 4}, "5300", "1000", 899.95),
  });
  const FinancialStatements::All all = FinancialStatements::all(balances, year);
  EXPECT_DOUBLE_EQ(current(all.income, "isRevenueTotal"), 1000.0);
  EXPECT_DOUBLE_EQ(current(all.income, "isProfitBeforeTax"), 100.05);
  EXPECT_DOUBLE_EQ(current(all.income, "isProfitForPeriod"), 90.04);

  EXPECT_DOUBLE_EQ(FinancialStatements::profitBeforeTax(balances, year), 100.05);
  EXPECT_DOUBLE_EQ(current(all.cashFlow, "cfProfitBeforeTax"), 100.05);
  // Here the other two codes do count: 1350.25 - 899.95 = 450.30. Without them equity would close
  // 350.25 below the position.
  EXPECT_DOUBLE_EQ(current(all.equity, "eqResult"), 450.3);
  EXPECT_DOUBLE_EQ(current(all.equity, "eqClosing"), current(all.balance, "bsEquityTotal"));
  for (const CorporateTaxSummary& tax : {all.tax, FinancialStatements::corporateTax(balances, 2025)}) {
    EXPECT_DOUBLE_EQ(tax.revenue, 1000.0);
    EXPECT_DOUBLE_EQ(tax.expenses, 899.95);
    EXPECT_DOUBLE_EQ(tax.profit, 100.05);
    EXPECT_DOUBLE_EQ(tax.tax, 10.01);
  }
  EXPECT_DOUBLE_EQ(current(all.balance, "bsResult"), 450.3);
  EXPECT_DOUBLE_EQ(current(all.balance, "bsAssetsTotal"), current(all.balance, "bsEquityLiabTotal"));
}

// After 2025 is closed, 2026 starts from the close: its trial balance holds
// its own revenue and expense and the closed result on 3200 (on 3100 once
// carried), its statements show its own result, the changes in equity close at
// the position's equity and a carried result moves no money; 2025's own
// statements stay as they were before the close.
TEST(FinancialStatementsYearCloseTest, TheNextYearStartsFromTheClose) {
  const QList<JournalEntry> year2025{
      move({2024, 12, 31}, "1100", "3000", 10000),
      move({2025, 3, 1}, "1100", "7000", 5000),
      move({2025, 4, 1}, "5110", "1100", 2000),
  };
  QList<JournalEntry> closed = year2025;
  // The source matters as much as the lines: sums of revenue and expense leave the entry out
  // because it is marked yearClose. Marked manual, the same lines would cancel 2025's own 5000 and
  // 2000.
  closed.append(entry({2025, 12, 31}, Operations::yearClose(year2025, 2025), JournalSource::yearClose));
  closed.append(move({2026, 2, 1}, "1100", "7000", 1000));
  const struct {
    const char* what;
    bool carried;
    // The trial balance at the end of 2026, debit less credit.
    QMap<QString, double> trial;
  } cases[] = {
      {"the result left on 3200", false, {{"1100", 14000}, {"3000", -10000}, {"3200", -3000}, {"7000", -1000}}},
      {"the result carried to 3100", true, {{"1100", 14000}, {"3000", -10000}, {"3100", -3000}, {"7000", -1000}}},
  };
  const FinancialStatements::All unclosed = FinancialStatements::all(Balances(year2025), Period::ofYear(2025));
  for (const auto& c : cases) {
    QList<JournalEntry> journal = closed;
    if (c.carried) journal.append(move({2026, 1, 15}, "3200", "3100", 3000));
    const Balances balances(journal);
    QMap<QString, double> trial;
    // With no lower bound the amounts run from the first entry on, the year close included.
    // Accounts that come to 0, such as 5110 after the close, are skipped because the expected map
    // names just the accounts with an amount.
    for (const AccountAmounts::Item& item : balances.netItems(std::nullopt, QDate(2026, 12, 31)))
      if (item.amount != 0) trial.insert(item.code, item.amount);
    EXPECT_EQ(trial, c.trial) << c.what;

    const FinancialStatements::All next = FinancialStatements::all(balances, Period::ofYear(2026));
    EXPECT_DOUBLE_EQ(current(next.income, "isRevenueTotal"), 1000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.income, "isProfitBeforeTax"), 1000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.balance, "bsResult"), 1000.0) << c.what;
    // The row is 3000 whether the result still stands on 3200 or was carried to 3100, so it has to
    // take in both accounts.
    EXPECT_DOUBLE_EQ(current(next.balance, "bsRetainedEarnings"), 3000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.balance, "bsEquityTotal"), 14000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.balance, "bsAssetsTotal"), 14000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.equity, "eqOpening"), 13000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.equity, "eqResult"), 1000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.equity, "eqClosing"), 14000.0) << c.what;
    // Carrying the result moves 3000 from 3200 to 3100 without touching 1100, so just the 1000
    // received in February shows.
    EXPECT_DOUBLE_EQ(current(next.cashFlow, "cfNetChange"), 1000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(next.cashFlow, "cfClosingCash") - current(next.cashFlow, "cfOpeningCash"), 1000.0)
        << c.what;

    const FinancialStatements::All own = FinancialStatements::all(balances, Period::ofYear(2025));
    EXPECT_EQ(own.income, unclosed.income) << c.what;
    EXPECT_EQ(own.balance, unclosed.balance) << c.what;
    EXPECT_EQ(own.cashFlow, unclosed.cashFlow) << c.what;
    EXPECT_EQ(own.equity, unclosed.equity) << c.what;
    EXPECT_DOUBLE_EQ(current(own.balance, "bsResult"), 3000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(own.equity, "eqClosing"), 13000.0) << c.what;
    EXPECT_DOUBLE_EQ(current(own.balance, "bsEquityTotal"), 13000.0) << c.what;
  }
}

TEST(StatementDataTest, PostsBalancedEntries) {
  const QDate day(2025, 4, 2);
  // The instalment is split: 500 less 20 of interest leaves 480 for 2400, the 20 goes to 5950, and
  // the full 500 is credited to 1100. An empty description is replaced by the name of the kind,
  // which is also the source id.
  const JournalEntry loan = StatementData::post("c", day, StatementDataKind::loanPayment, "", true, 500, 20);
  EXPECT_EQ(loan.lines, (QList<JournalLine>{debitLine("2400", 480), debitLine("5950", 20), creditLine("1100", 500)}));
  EXPECT_EQ(loan.description, "loanPayment");
  EXPECT_EQ(loan.source, JournalSource::statement);
  EXPECT_EQ(loan.sourceId, "loanPayment");

  // Interest of 0 adds no line at all, and the flag false credits 1000 instead of 1100.
  const JournalEntry noInterest = StatementData::post("c", day, StatementDataKind::loanPayment, "x", false, 500, 0);
  EXPECT_EQ(noInterest.lines, (QList<JournalLine>{debitLine("2400", 500), creditLine("1000", 500)}));

  // A negative amount swaps debit and credit and loses its sign, so the lines still hold positive
  // amounts.
  const JournalEntry count = StatementData::post("c", day, StatementDataKind::closingStock, "", false, -250);
  EXPECT_EQ(count.lines, (QList<JournalLine>{creditLine("1300", 250), debitLine("5000", 250)}));

  // Amounts of more than cents are rounded before the split, so it balances.
  const JournalEntry odd = StatementData::post("c", day, StatementDataKind::loanPayment, "", true, 100.005, 0.333);
  EXPECT_TRUE(odd.isBalanced());
  for (const JournalLine& line : odd.lines) EXPECT_EQ(cents(line.debit + line.credit), line.debit + line.credit);

  Balances before;
  const Balances after({StatementData::post("c", day, StatementDataKind::taxPaid, "", false, 300)});
  EXPECT_DOUBLE_EQ(FinancialStatements::corporateTax(after, 2025).paid -
                       FinancialStatements::corporateTax(before, 2025).paid,
                   300.0);
}

TEST(StatementDataTest, RefusesAnInterestOutsideTheInstalment) {
  // Interest has to lie between 0 and the instalment, both ends allowed. NaN is listed because
  // ordered comparisons with it are false, so a check for below 0 or above 500 alone would let it
  // through.
  for (const double interest : {-5.0, 500.01, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(StatementData::post("c", {2025, 1, 1}, StatementDataKind::loanPayment, "", true, 500, interest),
                 InvalidInterest)
        << interest;
  }
  EXPECT_NO_THROW(StatementData::post("c", {2025, 1, 1}, StatementDataKind::loanPayment, "", true, 500, 500));
}

}  // namespace
}  // namespace vt
