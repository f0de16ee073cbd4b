/*
 * Checks that barcode text is split into codes with pack quantities and that formatted lists read
 * back unchanged.
 */
#include <gtest/gtest.h>

#include "features/items/domain/item_barcodes.h"

namespace vt {
namespace {

TEST(ItemBarcodes, ParsesPacksAndPlainCodes) {
  EXPECT_EQ(parseBarcodes("6*A, B; 12 x C"), (QList<ItemBarcode>{{"A", 6}, {"B", 1}, {"C", 12}}));
  EXPECT_EQ(parseBarcodes("2.5*D"), (QList<ItemBarcode>{{"D", 2.5}}));
  // The comma separates entries, so a decimal quantity needs a point.
  EXPECT_EQ(parseBarcodes("2,5*D"), (QList<ItemBarcode>{{"2", 1}, {"D", 5}}));
  // A count without a code is kept whole as a code.
  EXPECT_EQ(parseBarcodes("6*"), (QList<ItemBarcode>{{"6*", 1}}));
  EXPECT_EQ(parseBarcodes(" ,;\n 3×E \n\n"), (QList<ItemBarcode>{{"E", 3}}));
  EXPECT_TRUE(parseBarcodes("").isEmpty());
}

TEST(ItemBarcodes, FormatsSoThatTheTextReadsBack) {
  EXPECT_EQ(formatBarcodes({{"A", 1}, {"C", 12}}), "A, 12*C");
  EXPECT_EQ(formatBarcodes({{"A", 6}}), "6*A");
  // 1500 written as \"1,500\" would split at the comma.
  for (const QList<ItemBarcode>& barcodes :
       {QList<ItemBarcode>{{"A", 2.5}, {"B", 1500}, {"C", 1}}, QList<ItemBarcode>{{"X", 0.125}}})
    EXPECT_EQ(parseBarcodes(formatBarcodes(barcodes)), barcodes);
}

}  // namespace
}  // namespace vt
