/*
 * Checks the journal entry that posting::forRent makes from a lease and a month: its lines,
 * description, date and identifier. The rent is posted in full to 5300, and the other side goes to
 * the landlord on 2000, less any withholding on 2500. The identifier depends on the lease and the
 * month, which lets a repeated posting be recognised.
 */
#include "features/rent/domain/rent_posting.h"

#include <gtest/gtest.h>

#include "support/journal_lines.h"

namespace vt {

namespace {

RentContract rent(bool withholds, const char* description = "Zyra në qendër") {
  return RentContract{.id = QStringLiteral("r1"),
                      .companyId = QStringLiteral("c1"),
                      .partnerId = QStringLiteral("p9"),
                      .partnerName = QStringLiteral("Besim Krasniqi"),
                      .monthlyRent = 300,
                      .startsOn = QDate(2024, 1, 1),
                      .description = QString::fromUtf8(description),
                      .withholds = withholds};
}

}  // namespace

TEST(PostingRent, MonthsRentWithAndWithoutWithholding) {
  // Both sides must agree: 9 % of 300 is 27, the landlord gets 273, and 27 + 273 is 300 again.
  expectEntries({
      {"no withholding",
       posting::forRent(rent(false), QDate(2025, 2, 1)),
       {line("5300", 300, 0, "Besim Krasniqi"), line("2000", 0, 300, "Besim Krasniqi", QStringLiteral("p9"))},
       "Qiraja Zyra në qendër 02/2025"},
      {"9 % withheld",
       posting::forRent(rent(true), QDate(2025, 2, 1)),
       {line("5300", 300, 0, "Besim Krasniqi"), line("2500", 0, 27, "Tatimi në burim 9 %"),
        line("2000", 0, 273, "Besim Krasniqi", QStringLiteral("p9"))},
       "Qiraja Zyra në qendër 02/2025"},
      {"no description: the landlord's name",
       posting::forRent(rent(false, ""), QDate(2025, 11, 1)),
       {line("5300", 300, 0, "Besim Krasniqi"), line("2000", 0, 300, "Besim Krasniqi", QStringLiteral("p9"))},
       "Qiraja Besim Krasniqi 11/2025"},
  });

  const JournalEntry entry = posting::forRent(rent(true), QDate(2025, 2, 1));
  // The month has no leading zero here, though the description writes 02/2025. The date is the
  // last day of the month, whichever day was passed in.
  EXPECT_EQ(entry.id, QStringLiteral("je-rent-r1-2025-2"));
  EXPECT_EQ(entry.date, QDate(2025, 2, 28));
  EXPECT_EQ(entry.source, JournalSource::rent);
  EXPECT_EQ(entry.sourceId, QStringLiteral("r1"));
}

TEST(PostingRent, EachMonthHasOneIdentifier) {
  RentContract raised = rent(true);
  raised.monthlyRent = 350;
  // Neither a raised rent nor another day of February may change the id, or the month could be
  // posted twice.
  EXPECT_EQ(posting::forRent(raised, QDate(2025, 2, 15)).id, posting::forRent(rent(true), QDate(2025, 2, 1)).id);
  EXPECT_NE(posting::forRent(rent(true), QDate(2025, 3, 1)).id, posting::forRent(rent(true), QDate(2025, 2, 1)).id);
}

}  // namespace vt
