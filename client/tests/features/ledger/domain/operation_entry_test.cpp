/*
 * Checks how an accounting operation becomes a journal entry. The operation decides the source,
 * the identifier, the date and the text added to the title, while the lines pass through
 * unchanged. The existing journal is needed for the number: an opening or year close that is
 * already there hands its number on, and other entries get the next one.
 */
#include "features/ledger/domain/operation_entry.h"

#include <gtest/gtest.h>

#include "features/ledger/domain/operations.h"
#include "support/journal_lines.h"

namespace vt {
namespace {

// Only the identifier and the number differ between these entries, so an entry to be replaced can
// be recognised by nothing but its identifier.
JournalEntry earlier(const char* id, int number) {
  return {.id = QString::fromUtf8(id), .companyId = "c1", .date = {2024, 1, 1}, .number = number};
}

TEST(OperationEntry, EachOperationGetsItsSourceIdentifierDateDescriptionAndNumber) {
  // Seven entries, two of them an opening and a close that get replaced.
  const QList<JournalEntry> journal{earlier("a", 1),           earlier("opening-c1-2024", 2), earlier("b", 3),
                                    earlier("close-c1-2023", 4), earlier("c", 5),           earlier("d", 6),
                                    earlier("e", 7)};
  // One set of lines serves all cases, because the entry must carry whatever lines it is given,
  // whichever operation it is.
  const QList<JournalLine> lines = Operations::transfer("1000", "1100", 250);
  struct Case {
    const char* name;
    OperationPosting posting;
    JournalSource source;
    const char* id;  // "" for a new identifier
    QDate date;
    const char* description;
    int number;
  };
  const QDate day(2024, 3, 5);
  // An opening takes its year from the date, so 5 March 2024 leads to opening-c1-2024. A year
  // close uses the year field instead and ignores the date: the same day with year 2023 is booked
  // on 31 December 2023. Both directions of an advance share one source.
  const Case cases[] = {
      {"opening replaces the year's opening",
       {.operation = AccountingOperation::opening, .title = "Opening balances", .date = day},
       JournalSource::opening, "opening-c1-2024", day, "Opening balances", 2},
      {"opening of a new year",
       {.operation = AccountingOperation::opening, .title = "Opening balances", .date = {2025, 1, 1}},
       JournalSource::opening, "opening-c1-2025", {2025, 1, 1}, "Opening balances", 8},
      {"offset",
       {.operation = AccountingOperation::compensation, .title = "Offset", .date = day, .partnerName = "Drini"},
       JournalSource::compensation, "", day, "Offset · Drini", 8},
      {"transfer names the chart's accounts",
       {.operation = AccountingOperation::transfer, .title = "Moving money", .date = day, .fromAccount = "1000",
        .toAccount = "1100"},
       JournalSource::transfer, "", day, "Moving money · Arka → Banka", 8},
      {"transfer off the chart names the code",
       {.operation = AccountingOperation::transfer, .title = "Moving money", .date = day, .fromAccount = "1000",
        .toAccount = "1199"},
       JournalSource::transfer, "", day, "Moving money · Arka → 1199", 8},
      {"advance received",
       {.operation = AccountingOperation::advanceIn, .title = "Avans i marrë", .date = day, .partnerName = "Besa"},
       JournalSource::advance, "", day, "Avans i marrë · Besa", 8},
      {"advance paid",
       {.operation = AccountingOperation::advanceOut, .title = "Advance paid", .date = day, .partnerName = "Besa"},
       JournalSource::advance, "", day, "Advance paid · Besa", 8},
      {"year close books on 31 December and replaces the close",
       {.operation = AccountingOperation::yearClose, .title = "Year-end closing", .date = day, .year = 2023},
       JournalSource::yearClose, "close-c1-2023", {2023, 12, 31}, "Year-end closing 2023", 4},
      {"first close of a year",
       {.operation = AccountingOperation::yearClose, .title = "Year-end closing", .date = day, .year = 2024},
       JournalSource::yearClose, "close-c1-2024", {2024, 12, 31}, "Year-end closing 2024", 8},
  };
  // Taken by value because the company and lines are filled in here, while the array is const.
  for (Case c : cases) {
    c.posting.companyId = "c1";
    c.posting.lines = lines;
    const JournalEntry entry = operationEntry(c.posting, journal);
    EXPECT_EQ(entry.source, c.source) << c.name;
    // Tests the first character, so the empty text that stands for a new identifier takes the
    // other branch.
    if (*c.id) {
      EXPECT_EQ(entry.id, QString::fromUtf8(c.id)) << c.name;
    } else {
      // 36 characters is the length of a UUID written with hyphens and without braces.
      EXPECT_EQ(entry.id.size(), 36) << c.name;
      // Building the same posting twice must give two identifiers, otherwise a second equal
      // transfer could not stand beside the first.
      EXPECT_NE(entry.id, operationEntry(c.posting, journal).id) << c.name << ": a new identifier every time";
    }
    EXPECT_EQ(entry.date, c.date) << c.name;
    EXPECT_EQ(entry.description, QString::fromUtf8(c.description)) << c.name;
    // The journal ends at 7, so a new entry gets 8. The replaced opening keeps 2 and the replaced
    // close keeps 4, which leaves no gap in the numbering.
    EXPECT_EQ(entry.number, c.number) << c.name;
    EXPECT_EQ(entry.companyId, "c1") << c.name;
    EXPECT_EQ(entry.sourceId, std::nullopt) << c.name;
    EXPECT_EQ(entry.lines, lines) << c.name;
  }
}

TEST(OperationEntry, AnEmptyJournalStartsAtNumberOne) {
  // No date is given, since a year close works its date out from the year.
  const JournalEntry entry = operationEntry(
      {.operation = AccountingOperation::yearClose, .companyId = "c1", .title = "Year-end closing", .year = 2024}, {});
  EXPECT_EQ(entry.number, 1);
}

}  // namespace
}  // namespace vt
