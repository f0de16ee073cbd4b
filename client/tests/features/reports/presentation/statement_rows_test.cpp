#include "features/reports/presentation/statement_rows.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/utils/money_format.h"

namespace vt::test {
namespace {

using Row = StatementRows::Row;

const QString kLong = QStringLiteral(
    "Other receivables, prepayments and accrued income not yet invoiced to customers at the end of the period");

// Pixels unlike the view's top left corner (the margin above the first row)
// in the columns [left, right).
int inkBetween(const QImage& image, int left, int right) {
  const QRgb background = image.pixel(0, 0);
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = left; x < right; ++x) ink += image.pixel(x, y) != background ? 1 : 0;
  return ink;
}

TEST(StatementRowsTest, ACaptionTooWideForItsRoomWrapsThereAndNeverRunsIntoTheAmounts) {
  StatementRows rows({{.caption = kLong, .current = 0, .previous = 0}, {.caption = "Revenue", .current = 10}}, true);
  const int wide = rows.heightForWidth(1400);
  EXPECT_EQ(rows.sizeHint().height(), wide) << "preferred: every caption on one line";
  const int narrow = rows.heightForWidth(420);
  EXPECT_GT(narrow, wide);
  EXPECT_EQ(rows.heightForWidth(1400), wide) << "measured at another width in between";

  // At 420 the detail's caption has 420 - 16 - 2 x 118 = 168 pixels; the
  // current column's amount sits at its right edge, far right of 240.
  rows.resize(420, narrow);
  const QImage image = rows.grab().toImage();
  EXPECT_GT(inkBetween(image, 16, 184), 0);
  EXPECT_EQ(inkBetween(image, 190, 240), 0) << "the caption stays left of the amounts";

  // New rows: the long caption gone, the previous column dropped.
  rows.setRows({{.caption = "Revenue", .current = 10}, {.kind = Row::Kind::heading, .caption = "Assets"}}, false);
  EXPECT_LT(rows.heightForWidth(420), narrow);
  EXPECT_EQ(rows.texts(), (QStringList{"Revenue", formatMoney(10), "ASSETS"}));
}

}  // namespace
}  // namespace vt::test
