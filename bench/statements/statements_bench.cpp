// Usage: statements_bench [rounds]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_measure.h"
#include "features/reports/domain/financial_statements.h"
#include "features/reports/domain/profit_analysis.h"
#include "ledger/journal_generator.h"
#include "platform/utils/money_format.h"

using namespace vt;

namespace {

using vt::bench::median;

// Milliseconds per call, over `repeats` calls one after the other: work of
// well under a millisecond is timed in batches long enough that a moment
// taken by another process on a busy machine does not decide a round.
double timed(const std::function<void()>& work, int repeats = 1) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < repeats; ++i) work();
  // The total is divided by the repeats, so 50 calls that take 10 ms together give 0.2.
  return static_cast<double>(timer.nsecsElapsed()) / 1e6 / repeats;
}

// Calls per round for the short measurements; building the balances and the full analysis run once
// per round.
constexpr int kBatch = 50;

// Groups the entries by company first, because one Balances is made from a company's whole list. A
// company without entries gets no key in the result.
QHash<QString, Balances> balancesOf(const QList<JournalEntry>& journal) {
  QHash<QString, QList<JournalEntry>> byCompany;
  for (const JournalEntry& entry : journal) byCompany[entry.companyId].append(entry);
  QHash<QString, Balances> made;
  for (auto it = byCompany.begin(); it != byCompany.end(); ++it) made.insert(it.key(), Balances(it.value()));
  return made;
}

// Class 7 less class 5 of one company and year, line by line.
double plainRevenue(const QList<JournalEntry>& journal, const QString& company, int year) {
  double total = 0;
  for (const JournalEntry& entry : journal) {
    // Year-close entries stay out, since postings that empty the revenue accounts would cancel the
    // sum being checked.
    if (entry.companyId != company || entry.date.year() != year || entry.source == JournalSource::yearClose) continue;
    for (const JournalLine& line : entry.lines) {
      // A credit raises the sum and a debit lowers it: 100 credited and 30 debited give 70.
      if (line.account.startsWith(u'7')) total += line.credit - line.debit;
    }
  }
  return cents(total);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
  const bench::JournalShape shape;
  const QList<JournalEntry> journal = bench::generateJournal(shape);
  const QStringList ids = bench::companyIds(shape);
  // The last year of the journal: a first year of 2023 over 3 years gives 2025.
  const int year = shape.firstYear + shape.years - 1;
  const Period period = Period::ofYear(year);
  const Period previous = period.previous();

  QList<Company> companies;
  for (const QString& id : ids) {
    Company company;
    company.id = id;
    company.name = QStringLiteral("Klienti ") + id;
    companies.append(company);
  }
  const QHash<QString, Balances> all = balancesOf(journal);
  // value() returns a temporary; binding it to a const reference keeps it alive to the end of
  // main, so the timed lambdas can use it.
  const Balances& one = all.value(ids.first());

  // Totals checked against a plain sum of the lines.
  const FinancialStatements::All statements = FinancialStatements::all(one, period);
  const double revenue = lineOf(statements.income, QStringLiteral("isRevenueTotal"))->current;
  // Half a cent of tolerance absorbs floating-point noise. The income statement is held against
  // the plain sum and the tax summary against the income statement, before anything is timed, so
  // wrong figures never yield timings.
  if (std::abs(revenue - plainRevenue(journal, ids.first(), year)) > 0.005 ||
      std::abs(statements.tax.revenue - revenue) > 0.005) {
    std::fprintf(stderr, "revenue differs from the plain sum\n");
    return 1;
  }

  std::vector<double> statementsMs, floorMs, analysisMs, buildMs, keystrokeMs;
  // Every timed result is added here and the exit code depends on it, so the optimizer cannot drop
  // the work as unused.
  double sink = 0;
  // Each round takes one figure of every kind, so a slow spell of the machine is spread over them
  // all and does not fall on one.
  for (int round = 0; round < rounds; ++round) {
    statementsMs.push_back(timed([&] {
      const FinancialStatements::All made = FinancialStatements::all(one, period);
      sink += made.tax.profit + made.balance.last().current;
    }, kBatch));
    floorMs.push_back(timed([&] {
      // The first range spells out its pair type because the list's element type is deduced from
      // it; the bare braces after it carry none. Three of the five ranges have no start date.
      for (const auto& range : {std::pair<std::optional<QDate>, QDate>{period.from, period.to},
                                {previous.from, previous.to},
                                {std::nullopt, period.to},
                                {std::nullopt, period.dayBefore()},
                                {std::nullopt, previous.dayBefore()}}) {
        sink += static_cast<double>(one.net(range.first, range.second).size());
      }
      for (const JournalEntry& entry : one.entries()) {
        if (period.contains(entry.date)) sink += static_cast<double>(entry.lines.size());
      }
    }, kBatch));
    buildMs.push_back(timed([&] { sink += static_cast<double>(balancesOf(journal).size()); }));
    // Building the balances is part of this figure, so its ratio to the build alone shows what the
    // analysis adds: 110 ms against 100 ms gives 1.100.
    analysisMs.push_back(timed([&] {
      const QHash<QString, Balances> made = balancesOf(journal);
      sink += static_cast<double>(profitAnalysis(companies, made, year, QString()).size());
    }));
    // Uses the balances made once before the rounds, so only the analysis with a search text is
    // timed.
    keystrokeMs.push_back(
        timed([&] { sink += static_cast<double>(profitAnalysis(companies, all, year, QStringLiteral("k")).size()); },
              kBatch));
  }
  const double a = median(statementsMs), floor = median(floorMs);
  const double b = median(analysisMs), build = median(buildMs), key = median(keystrokeMs);
  std::printf("lines %d, accounts %d, companies %d, years %d, rounds %d (statements, floor and keystroke: "
              "%d calls per round)\n",
              shape.lines, shape.accounts, shape.companies, shape.years, rounds, kBatch);
  std::printf("(a) four statements and tax summary: %.3f ms; floor (five nets and the year's entries): %.3f ms; "
              "ratio %.2f\n",
              a, floor, a / floor);
  std::printf("(b) analysis rows of %d clients from the journal: %.1f ms; building their balances: %.1f ms; "
              "ratio %.3f\n",
              shape.companies, b, build, b / build);
  // As a percentage: 0.5 ms against a build of 200 ms prints 0.250.
  std::printf("(b) a keystroke with the journal unchanged: %.3f ms, %.3f %% of building the balances\n", key,
              100 * key / build);
  return sink == 12345.678 ? 2 : 0;
}
