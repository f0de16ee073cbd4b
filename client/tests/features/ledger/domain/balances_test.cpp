/*
 * Checks the figures derived from a journal: nets per account over a range of days, signed
 * balances, totals by account class and plain debits. Small journals fix the rules for year
 * closes, codes outside the chart, period bounds and rounding. The last test compares the results
 * with a plain sum over random journals. That sum uses counts and referenceNet, which state the
 * rules a second time, so a changed rule has to be changed there as well.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>

#include "features/ledger/domain/balances.h"
#include "features/ledger/domain/kosovo_chart.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

// All entries share one id and one company, so these tests rely on Balances summing the list as
// given, without merging entries by id or filtering by company.
JournalEntry entry(QDate date, QList<JournalLine> lines, JournalSource source = JournalSource::manual) {
  return JournalEntry{.id = QStringLiteral("e"),
                      .companyId = QStringLiteral("c"),
                      .date = date,
                      .lines = std::move(lines),
                      .source = source};
}

JournalLine dr(const char* account, double amount) { return {.account = QString::fromUtf8(account), .debit = amount}; }
JournalLine cr(const char* account, double amount) { return {.account = QString::fromUtf8(account), .credit = amount}; }

AccountAmounts amounts(std::vector<AccountAmounts::Item> items) { return AccountAmounts(std::move(items)); }

// Whether the entry counts in the range: within it, and a year-close entry
// only in a range without a first day that goes on past its day.
bool counts(const JournalEntry& e, std::optional<QDate> from, std::optional<QDate> to) {
  if ((from && e.date < *from) || (to && e.date > *to)) return false;
  // A close on 31 December 2025 is left out of a range up to that day and counted in one up to 1
  // January 2026. With a first day set it is left out whatever the last day is.
  return e.source != JournalSource::yearClose || (!from && (!to || *to > e.date));
}

// net() computed the plain way: every counted entry in order, rounding after
// every line.
AccountAmounts referenceNet(const QList<JournalEntry>& entries, std::optional<QDate> from, std::optional<QDate> to) {
  std::vector<AccountAmounts::Item> items;
  // Holds each code's index in items, so a sum is found by code while items keeps the order of
  // first appearance.
  std::map<QString, std::size_t> at;
  for (const JournalEntry& e : entries) {
    if (!counts(e, from, to)) continue;
    for (const JournalLine& line : e.lines) {
      // For a new code this records the index that the push_back below fills, so the size must be
      // taken before it. For a known code try_emplace changes nothing.
      auto [position, added] = at.try_emplace(line.account, items.size());
      if (added) items.push_back({line.account, 0.0});
      double& sum = items[position->second].amount;
      // Rounding at each step shows in the result: 0.004 added three times stays 0.00, while
      // rounding the finished sum of 0.012 would give 0.01.
      sum = cents(sum + line.debit - line.credit);
    }
  }
  return AccountAmounts(std::move(items));
}

}  // namespace

// A close counts from the day after it in a position (a range without a
// first day): never in the closed year's own figures, nor in what happened
// within a range that has a first day, even one that runs across it.
TEST(Balances, AYearCloseCountsFromTheDayAfterIt) {
  const Balances balances({entry(QDate(2025, 3, 1), {dr("1000", 100), cr("7000", 100)}),
                           entry(QDate(2025, 12, 31), {dr("7000", 100), cr("3200", 100)}, JournalSource::yearClose),
                           entry(QDate(2026, 1, 2), {dr("1000", 40), cr("7000", 40)})});
  const QDate lastOf2025(2025, 12, 31);
  EXPECT_EQ(balances.net(std::nullopt, lastOf2025), amounts({{"1000", 100.0}, {"7000", -100.0}}));
  EXPECT_EQ(balances.net(QDate(2025, 1, 1), lastOf2025), amounts({{"1000", 100.0}, {"7000", -100.0}}));
  // The close is the only entry on this day and does not count on it, so the result has no items
  // at all, not items of zero.
  EXPECT_EQ(balances.net(lastOf2025, lastOf2025), amounts({}));
  EXPECT_EQ(balances.net(QDate(2026, 1, 1), std::nullopt), amounts({{"1000", 40.0}, {"7000", -40.0}}));
  EXPECT_EQ(balances.net(QDate(2025, 7, 1), QDate(2026, 6, 30)), amounts({{"1000", 40.0}, {"7000", -40.0}}));
  EXPECT_EQ(balances.net(std::nullopt, QDate(2026, 1, 1)), amounts({{"1000", 100.0}, {"7000", 0.0}, {"3200", -100.0}}));
  // On 7000 the sale credits 100, the close debits 100 and the January sale credits 40, which
  // leaves -40.
  EXPECT_EQ(balances.net(), amounts({{"1000", 140.0}, {"7000", -40.0}, {"3200", -100.0}}));
  EXPECT_EQ(balances.entries().size(), 3);
  EXPECT_TRUE(balances.holds(JournalSource::yearClose));
  EXPECT_EQ(balances.balance(QStringLiteral("7000")), 40.0);  // revenue: credit minus debit
  EXPECT_EQ(balances.balance(QStringLiteral("3200")), 100.0);
  EXPECT_EQ(balances.classTotal(AccountClass::revenue, std::nullopt, lastOf2025), 100.0);
  EXPECT_EQ(balances.classTotal(AccountClass::revenue, std::nullopt, QDate(2026, 12, 31)), 40.0);
  // The only debit on 7000 is the close's, so it is missing within 2025 and present without
  // bounds.
  EXPECT_EQ(balances.debits(QStringLiteral("7000"), QDate(2025, 1, 1), lastOf2025), 0.0);
  EXPECT_EQ(balances.debits(QStringLiteral("7000")), 100.0);
}

TEST(Balances, CodesOutsideTheChartAreSummedButNeverInClassTotals) {
  const Balances balances({entry(QDate(2025, 1, 10), {dr("4711", 5), dr("5100", 20), cr("1000", 25)}),
                           entry(QDate(2025, 1, 11), {dr("5", 3), cr("2000", 3)})});
  EXPECT_EQ(balances.net(), amounts({{"4711", 5.0}, {"5100", 20.0}, {"1000", -25.0}, {"5", 3.0}, {"2000", -3.0}}));
  EXPECT_EQ(balances.balance(QStringLiteral("4711")), 5.0);  // read as debit-normal
  EXPECT_EQ(balances.balance(QStringLiteral("2000")), 3.0);
  EXPECT_EQ(balances.balance(QStringLiteral("0200")), 0.0);
  // The header code "5" is a chart code of the expense class.
  EXPECT_EQ(balances.classTotal(AccountClass::expense), 23.0);
  EXPECT_EQ(balances.classTotal(AccountClass::asset), -25.0);
  EXPECT_EQ(balances.classTotal(AccountClass::liability), 3.0);
  EXPECT_EQ(balances.classTotal(AccountClass::revenue), 0.0);
}

TEST(Balances, PeriodsIncludeBothBoundDays) {
  const Balances balances({entry(QDate(2025, 3, 31), {dr("1000", 1), cr("7000", 1)}),
                           entry(QDate(2025, 3, 1), {dr("1000", 10), cr("7000", 10)}),
                           entry(QDate(2025, 2, 28), {dr("1100", 100), cr("7000", 100)}),
                           entry(QDate(2025, 4, 1), {dr("1100", 1000), cr("7100", 1000)})});
  struct Case {
    std::optional<QDate> from;
    std::optional<QDate> to;
    AccountAmounts net;
    double revenue;
  };
  // Items are listed by where their code first appears in the journal as given, not by day: up to
  // 1 March, 1100 comes last although its entry of 28 February is the oldest. In the last case the
  // first day lies after the last day, which gives an empty result and not an error.
  const Case cases[] = {
      {QDate(2025, 3, 1), QDate(2025, 3, 31), amounts({{"1000", 11.0}, {"7000", -11.0}}), 11.0},
      {std::nullopt, QDate(2025, 3, 1), amounts({{"1000", 10.0}, {"7000", -110.0}, {"1100", 100.0}}), 110.0},
      {QDate(2025, 3, 31), std::nullopt, amounts({{"1000", 1.0}, {"7000", -1.0}, {"1100", 1000.0}, {"7100", -1000.0}}),
       1001.0},
      {QDate(2025, 3, 2), QDate(2025, 3, 30), amounts({}), 0.0},
      {QDate(2025, 4, 1), QDate(2025, 3, 1), amounts({}), 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(balances.net(c.from, c.to), c.net) << c.from.value_or(QDate()).toString().toStdString();
    // The net is debit minus credit, so revenue turns its sign: from 31 March, -1 on 7000 and
    // -1000 on 7100 give 1001.
    EXPECT_EQ(balances.classTotal(AccountClass::revenue, c.from, c.to), c.revenue);
  }
}

TEST(Balances, RoundsAfterEveryLineAndKeepsCodesThatNetToZero) {
  const QList<JournalEntry> entries{entry(QDate(2025, 5, 2), {dr("1000", 0.004), dr("1000", 0.004)}),
                                    entry(QDate(2025, 5, 1), {dr("1000", 0.004), dr("5100", 7), cr("5100", 7)})};
  const Balances balances(entries);
  // 0.004 three times: each sum rounds back to 0.00, never reaching 0.01.
  EXPECT_EQ(balances.net(), amounts({{"1000", 0.0}, {"5100", 0.0}}));
  EXPECT_EQ(balances.net(QDate(2025, 5, 1), QDate(2025, 5, 2)), amounts({{"1000", 0.0}, {"5100", 0.0}}));
  EXPECT_EQ(balances.balance(QStringLiteral("1000")), 0.0);

  // Sales of 100.00 with a credit note of 20.00 on the revenue account.
  const Balances sales({entry(QDate(2025, 5, 1), {dr("1200", 100), cr("7000", 100)}),
                        entry(QDate(2025, 5, 3), {dr("7000", 20), cr("1200", 20)})});
  // The debit of the credit note lowers the revenue: 100 - 20 = 80.
  EXPECT_EQ(sales.classTotal(AccountClass::revenue, QDate(2025, 5, 1), QDate(2025, 5, 31)), 80.0);
  EXPECT_EQ(sales.balance(QStringLiteral("7000")), 80.0);
}

TEST(Balances, AnEmptyJournalHasNothing) {
  // A journal without entries and one whose only entry has no lines must give the same answers.
  for (const Balances& balances : {Balances(), Balances(QList<JournalEntry>{entry(QDate(2025, 1, 1), {})})}) {
    EXPECT_TRUE(balances.net().isEmpty());
    EXPECT_TRUE(balances.net(QDate(2025, 1, 1), QDate(2025, 12, 31)).isEmpty());
    EXPECT_EQ(balances.balance(QStringLiteral("1000")), 0.0);
    EXPECT_EQ(balances.classTotal(AccountClass::asset), 0.0);
  }
}

// The index must give exactly what summing the journal line by line gives
// (the nets, class totals and one account's debits) on journals out of date
// order, amounts with fractions of a cent, year-close entries, codes outside
// the chart and arbitrary periods.
TEST(Balances, AgreesWithTheLineByLineSumOnRandomJournals) {
  // The fixed seed repeats the same journals on each run, so the round and query named in a
  // failure can be found again.
  QRandomGenerator random(20250331);
  const QStringList codes{QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("2000"),
                          QStringLiteral("3000"), QStringLiteral("5100"), QStringLiteral("7000"),
                          QStringLiteral("4711"), QStringLiteral("7")};
  const QDate start(2024, 1, 1);
  for (int round = 0; round < 40; ++round) {
    // Four kinds of journal take turns: rounds 0 and 1 use whole cents, 2 and 3 also fractions,
    // and the even round of each pair is sorted by date.
    const bool sorted = round % 2 == 0;
    const bool fractions = round % 4 >= 2;
    QList<JournalEntry> entries;
    const int count = 1 + random.bounded(120);
    for (int i = 0; i < count; ++i) {
      QList<JournalLine> lines;
      const int lineCount = random.bounded(5);
      for (int l = 0; l < lineCount; ++l) {
        // Up to 9999.99 in whole cents; in rounds with fractions about a third of the amounts get
        // up to 0.009 more.
        double amount = random.bounded(1'000'000) / 100.0;
        if (fractions && random.bounded(3) == 0) amount += random.bounded(10) / 1000.0;
        JournalLine line{.account = codes[random.bounded(codes.size())]};
        (random.bounded(2) ? line.debit : line.credit) = amount;
        lines.append(line);
      }
      const auto source = random.bounded(15) == 0 ? JournalSource::yearClose : JournalSource::manual;
      entries.append(entry(start.addDays(random.bounded(60)), lines, source));
    }
    if (sorted) {
      std::stable_sort(entries.begin(), entries.end(),
                       [](const JournalEntry& a, const JournalEntry& b) { return a.date < b.date; });
    }
    const Balances balances(entries);
    for (int query = 0; query < 20; ++query) {
      std::optional<QDate> from;
      std::optional<QDate> to;
      // Of four queries one has no first day, one has no last day and two have both. The days run
      // from 5 before the start to 64 after it, past the entries at both ends, and the two bounds
      // may be in reverse order.
      if (query % 4 != 0) from = start.addDays(random.bounded(70) - 5);
      if (query % 4 != 1) to = start.addDays(random.bounded(70) - 5);
      const AccountAmounts expected = referenceNet(entries, from, to);
      ASSERT_EQ(balances.net(from, to), expected) << "round " << round << ", query " << query;
      double revenue = 0.0;
      for (const auto& item : expected) {
        const auto account = KosovoChart::byCode(item.code);
        // Subtracted because the net of a revenue account is negative when credits prevail. Codes
        // unknown to the chart are skipped, as in classTotal.
        if (account && account->accountClass == AccountClass::revenue) revenue -= item.amount;
      }
      EXPECT_EQ(balances.classTotal(AccountClass::revenue, from, to), cents(revenue));
      for (const QString& code : {codes[0], codes[2], QStringLiteral("9999")}) {
        // Unlike the nets, debits are summed in full and rounded once at the end, so 0.004 three
        // times gives 0.01 here. The code 9999 is in none of the journals and must give 0.
        double debits = 0.0;
        for (const JournalEntry& e : entries) {
          if (!counts(e, from, to)) continue;
          for (const JournalLine& line : e.lines)
            if (line.account == code) debits += line.debit;
        }
        EXPECT_EQ(balances.debits(code, from, to), cents(debits)) << code.toStdString() << " in round " << round;
      }
    }
    // balance is asked without a range, so it is compared with the net over all days, in which the
    // closes count too. A code without a chart account keeps the debit sign.
    const AccountAmounts allTime = referenceNet(entries, std::nullopt, std::nullopt);
    for (const QString& code : codes) {
      const auto account = KosovoChart::byCode(code);
      const bool debitNormal = !account || isDebitNormal(account->accountClass);
      EXPECT_EQ(balances.balance(code), (debitNormal ? 1 : -1) * allTime.value(code)) << code.toStdString();
    }
  }
}

}  // namespace vt
