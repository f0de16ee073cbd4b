/*
 * Checks two ways of making text fit for a file name. Both turn a run of unwanted characters into
 * one underscore; fileNamePart replaces points as well and limits the length to 100.
 */
#include "platform/utils/file_name.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(SafeFileName, KeepsLettersDigitsDotsAndDashesOnly) {
  EXPECT_EQ(safeFileName(QStringLiteral("Certifikata (1).pdf")), "Certifikata_1_.pdf");
  EXPECT_EQ(safeFileName(QStringLiteral("vërtetim/../x.pdf")), "v_rtetim_.._x.pdf");
  EXPECT_EQ(safeFileName(QStringLiteral("..")), "_");
  EXPECT_EQ(safeFileName(QStringLiteral("ok_name-2.PDF")), "ok_name-2.PDF");
}

TEST(FileNamePart, JoinsRunsOfOtherCharactersAndStopsAtAHundred) {
  EXPECT_EQ(fileNamePart(QStringLiteral("Example Co.")), "Example_Co_");
  EXPECT_EQ(fileNamePart(QStringLiteral("Tregtia \"Dardania\" / Prizren")), "Tregtia_Dardania_Prizren");
  // The points, the slash and the 300 letters ë collapse into one underscore before the cut, which
  // leaves room for 99 of the letters a. Cutting first would leave the underscore alone.
  const QString part = fileNamePart(QStringLiteral("../") + QString(300, u'ë') + QString(300, u'a'));
  EXPECT_EQ(part, QStringLiteral("_") + QString(99, u'a'));
}

}  // namespace
}  // namespace vt
