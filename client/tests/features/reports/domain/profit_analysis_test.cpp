/*
 * Compares companies over one year: the journal of each is reduced to a row of revenue and profit,
 * and the rows are ordered by revenue and filtered by a search text.
 */
#include "features/reports/domain/profit_analysis.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

JournalEntry move(QDate date, const char* debit, const char* credit, double amount,
                  JournalSource source = JournalSource::manual) {
  return JournalEntry{.date = date, .lines = {debitLine(debit, amount), creditLine(credit, amount)}, .source = source};
}

TEST(ProfitAnalysisTest, RowsOfTheYearLargestRevenueFirst) {
  const QList<Company> companies{{.id = "sales", .name = "Shitja"},
                                 {.id = "cost", .name = "Kosto"},
                                 {.id = "opex", .name = "Zyra"},
                                 {.id = "edges", .name = "Kufiri"},
                                 {.id = "none", .name = "Bosh"}};
  const QHash<QString, Balances> balances{
      {"sales", Balances({move({2025, 6, 1}, "1000", "7000", 1000)})},
      {"cost", Balances({move({2025, 6, 1}, "5000", "1000", 300), move({2025, 6, 1}, "5950", "1000", 5)})},
      {"opex", Balances({move({2025, 6, 1}, "5300", "1000", 200)})},
      {"edges", Balances({move({2025, 12, 31}, "1000", "7000", 2000), move({2026, 1, 1}, "1000", "7000", 5000),
                          move({2025, 12, 31}, "7000", "3200", 2000, JournalSource::yearClose)})},
  };
  // The "edges" company keeps its 2000 of 31 December; the sale of 1 January and the year close
  // stay out. Tax of 10 percent leaves 1800. The "cost" company has neither revenue nor operating
  // expenses and gets no row, while "opex" gets one for its loss of 200.
  const QList<AnalysisRow> rows = profitAnalysis(companies, balances, 2025, QString());
  EXPECT_EQ(rows, (QList<AnalysisRow>{{"edges", "Kufiri", 2000, 2000, 1800},
                                      {"sales", "Shitja", 1000, 1000, 900},
                                      {"opex", "Zyra", 0, 0, -200}}));
  // The search text is trimmed and matched without regard to case, against part of the name.
  EXPECT_EQ(profitAnalysis(companies, balances, 2025, "  SHIT ").size(), 1);
  EXPECT_TRUE(profitAnalysis(companies, {}, 2025, QString()).isEmpty());
}

}  // namespace
}  // namespace vt
