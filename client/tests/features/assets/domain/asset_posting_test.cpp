/*
 * Checks the journal entries made for a month's depreciation and for the disposal of an asset.
 * Both are built from the asset and a date alone, and each case compares the lines, their texts
 * and the entry's description. Identifiers get a test of their own, because they depend on the
 * asset and, for depreciation, the month, but not on the day or the amounts.
 */
#include "features/assets/domain/asset_posting.h"

#include <gtest/gtest.h>

#include "support/journal_lines.h"

namespace vt {

namespace {

// The accumulated amount decides which disposal lines appear, and a plate is added to the asset's
// title in the texts.
FixedAsset asset(double accumulated = 0, const char* plate = "") {
  return FixedAsset{.id = QStringLiteral("A1"),
                    .companyId = QStringLiteral("c1"),
                    .name = QStringLiteral("Veturë"),
                    .purchaseDate = QDate(2025, 1, 15),
                    .cost = 900,
                    .usefulLifeYears = 5,
                    .account = QStringLiteral("0300"),
                    .accumulated = accumulated,
                    .plate = QString::fromUtf8(plate)};
}

}  // namespace

TEST(PostingAssets, DepreciationAndDisposal) {
  // 900 over five years: 15.00 a month.
  expectEntries({
      {"a month's depreciation",
       posting::forDepreciation(asset(), QDate(2025, 3, 9)),
       {line("5800", 15, 0), line("0900", 0, 15)},
       "Zhvlerësimi Veturë 03/2025"},
      {"sold fully depreciated",
       posting::forDisposal(asset(900), QDate(2025, 6, 2)),
       {line("0900", 900, 0, "Zhvlerësimi i akumuluar"), line("0300", 0, 900, "Veturë")},
       "Shitja e asetit Veturë"},
      {"sold part depreciated",
       posting::forDisposal(asset(600, "01-123-AB"), QDate(2025, 6, 2)),
       {line("0900", 600, 0, "Zhvlerësimi i akumuluar"), line("5900", 300, 0, "Vlera kontabël e asetit të shitur"),
        line("0300", 0, 900, "Veturë · 01-123-AB")},
       "Shitja e asetit Veturë · 01-123-AB"},
      {"sold before any depreciation",
       posting::forDisposal(asset(0), QDate(2025, 6, 2)),
       {line("5900", 900, 0, "Vlera kontabël e asetit të shitur"), line("0300", 0, 900, "Veturë")},
       "Shitja e asetit Veturë"},
  });

  // Any day of the month may be passed: 9 March gives an entry dated 31 March. The month in the
  // identifier has no leading zero.
  const JournalEntry depreciation = posting::forDepreciation(asset(), QDate(2025, 3, 9));
  EXPECT_EQ(depreciation.id, QStringLiteral("je-dep-A1-2025-3"));
  EXPECT_EQ(depreciation.date, QDate(2025, 3, 31));
  EXPECT_EQ(depreciation.source, JournalSource::depreciation);
  EXPECT_EQ(depreciation.sourceId, QStringLiteral("A1"));
  // December 2024 lies before the purchase, yet an entry with two zero lines still comes back.
  // Leaving out months without an amount is up to the caller.
  EXPECT_EQ(posting::forDepreciation(asset(), QDate(2024, 12, 1)).lines,
            (QList<JournalLine>{line("5800", 0, 0), line("0900", 0, 0)}));

  const JournalEntry disposal = posting::forDisposal(asset(600), QDate(2025, 6, 2));
  EXPECT_EQ(disposal.id, QStringLiteral("je-disp-A1"));
  EXPECT_EQ(disposal.date, QDate(2025, 6, 2));
  EXPECT_EQ(disposal.source, JournalSource::depreciation);
  EXPECT_EQ(disposal.sourceId, QStringLiteral("A1"));
}

TEST(PostingAssets, PostingAgainGivesTheSameIdentifier) {
  FixedAsset later = asset(600);
  const struct {
    const char* name;
    JournalEntry first;
    // The disposals differ in both accumulated amount and date and still share one identifier, so
    // posting again can replace the earlier entry instead of adding a second.
    JournalEntry again;
  } cases[] = {
      {"depreciation month", posting::forDepreciation(asset(), QDate(2025, 3, 1)),
       posting::forDepreciation(asset(), QDate(2025, 3, 31))},
      {"disposal", posting::forDisposal(asset(300), QDate(2025, 6, 2)), posting::forDisposal(later, QDate(2025, 7, 1))},
  };
  for (const auto& c : cases) EXPECT_EQ(c.again.id, c.first.id) << c.name;
}

}  // namespace vt
