/*
 * Covers journal entries typed by hand, from raw text to the finished entry. A draft keeps account
 * and amounts as typed; its totals, its balance check and toEntry read them as whole cents.
 * Whether a draft balances and whether it can be saved are separate answers. The last test covers
 * the account suggestions and how a code is taken from the typed text.
 */
#include "features/ledger/domain/manual_entry.h"

#include <gtest/gtest.h>

#include "support/journal_lines.h"

namespace vt {
namespace {

// The stray spaces around the description are deliberate: the entry has to come out with them
// trimmed.
ManualEntryDraft draftOf(QList<ManualEntryRow> rows) {
  return {.description = QStringLiteral("  Qiraja e marsit "), .date = QDate(2025, 3, 31), .rows = std::move(rows)};
}

TEST(ManualEntryDraft, TotalsAreThoseOfTheEntryInWholeCents) {
  struct Case {
    const char* name;
    QList<ManualEntryRow> rows;
    double debit;
    double credit;
    bool balanced;
    bool canSave;
  };
  // Each row is account, debit text, credit text. A dot followed by a comma groups thousands,
  // while a lone dot can mark the decimals, so "1.234,56" and "1234.56" are the same amount.
  const Case cases[] = {
      {"balanced", {{"1000", "100", ""}, {"7000", "", "100"}}, 100, 100, true, true},
      {"German thousands and cents", {{"1000", "1.234,56", ""}, {"7000", "", "1234.56"}}, 1234.56, 1234.56, true, true},
      {"a fraction of a cent", {{"1000", "100", ""}, {"7000", "", "100,004"}}, 100, 100, true, true},
      {"a cent apart", {{"1000", "100", ""}, {"7000", "", "99,99"}}, 100, 99.99, false, false},
      {"nothing typed", {{"", "", ""}, {"", "", ""}}, 0, 0, true, false},
      {"unreadable text counts 0", {{"1000", "abc", ""}, {"7000", "", "5"}}, 0, 5, false, false},
      {"rows count whatever their account", {{"1000", "100", ""}, {"", "", "100"}}, 100, 100, true, true},
  };
  for (const Case& c : cases) {
    const ManualEntryDraft draft = draftOf(c.rows);
    EXPECT_DOUBLE_EQ(draft.debitTotal(), c.debit) << c.name;
    EXPECT_DOUBLE_EQ(draft.creditTotal(), c.credit) << c.name;
    EXPECT_EQ(draft.isBalanced(), c.balanced) << c.name;
    EXPECT_EQ(draft.canSave(), c.canSave) << c.name;
  }
}

TEST(ManualEntryDraft, TheEntryHasALinePerRowWithAnAccountInWholeCents) {
  const ManualEntryDraft draft =
      draftOf({{" 1000 Arka", "100,004", ""}, {"7000", "", "100"}, {"", "", ""}, {"4711", "0,125", "abc"}});
  // Only rows with an amount but no account are reported, so the fully empty third row is not. The
  // result holds row indexes counted from zero.
  EXPECT_TRUE(draft.rowsWithoutAccount().isEmpty());
  const JournalEntry entry = draft.toEntry("e1", "c1", 8);
  // "100,004" becomes 100 and "0,125" becomes 0.13. The sides then stand at 100.13 and 100, yet
  // toEntry still builds the entry: it does not check the balance.
  EXPECT_EQ(entry.lines, QList<JournalLine>({line("1000", 100, 0), line("7000", 0, 100), line("4711", 0.13, 0)}));
  EXPECT_EQ(entry.description, "Qiraja e marsit");
  EXPECT_EQ(entry.date, QDate(2025, 3, 31));
  EXPECT_EQ(entry.source, JournalSource::manual);
  EXPECT_EQ(entry.sourceId, std::nullopt);
  EXPECT_EQ(entry.number, 8);
  EXPECT_EQ(entry.companyId, "c1");

  // An amount on a row without an account would be dropped from the entry.
  EXPECT_EQ(draftOf({{"1000", "100", ""}, {" ", "", "100"}, {"", "", ""}}).rowsWithoutAccount(), QList<int>({1}));
}

TEST(AccountSuggestions, MatchTheCodesStartAndTheNameAnywhereInChartOrder) {
  const auto codes = [](const QString& typed) {
    QStringList found;
    for (const Account& account : accountSuggestions(typed)) found << account.code;
    return found;
  };
  // Codes match from their start only: "12" finds 1200, and "0" does not find 1000.
  EXPECT_EQ(codes("12"), QStringList({"1200"}));
  EXPECT_EQ(codes("BANK"), QStringList({"1100", "2400", "5950"}));
  EXPECT_EQ(codes("").size(), 46);
  // The heading "0" itself is not offered, since it takes no postings.
  EXPECT_EQ(codes("0"), QStringList({"0200", "0300", "0400", "0500", "0900"}));
  EXPECT_EQ(accountCodeOf(" 1200 Llogaritë e arkëtueshme "), "1200");
  EXPECT_EQ(accountCodeOf("4711"), "4711");
}

}  // namespace
}  // namespace vt
