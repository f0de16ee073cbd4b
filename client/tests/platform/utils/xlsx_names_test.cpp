/*
 * Checks the naming rules of a workbook: letters for column numbers, characters that XML cannot
 * hold, and sheet names that are valid and unique. Sheet names are cleaned as a list, since each
 * result depends on the names before it.
 */
#include "platform/utils/xlsx_names.h"

#include <gtest/gtest.h>

namespace vt {

TEST(XlsxNames, ColumnLetters) {
  // The letters count in base 26 without a zero: 26 is Z, 27 is AA, and 702, which is 26 + 26 ×
  // 26, is ZZ.
  const std::pair<int, std::string> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
                                               {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(xlsxColumnLetters(column).toStdString(), letters) << column;
}

TEST(XlsxNames, DropsOnlyWhatXmlForbids) {
  const QChar high(0xD83D), low(0xDE00);  // together U+1F600
  // Surrogates stay only as a pair in the right order; a lone one, or a pair reversed, is dropped.
  const std::pair<QString, QString> cases[] = {
      {QString("a") + QChar(0) + "b" + QChar(1) + "c" + QChar(0x1F), "abc"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},
      {QString("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFFFD), QString("x") + QChar(0xFFFD)},
      {QString("ok") + high + low, QString("ok") + high + low},
      {QString("lone") + high + "x" + low, "lonex"},
      {QString(low) + high, ""},
      {"Çelësi ë ш €", "Çelësi ë ш €"},
  };
  for (const auto& [text, kept] : cases) {
    EXPECT_EQ(withoutXmlForbiddenChars(text).toStdString(), kept.toStdString()) << text.toStdString();
    EXPECT_EQ(hasXmlForbiddenChars(text), text != kept) << text.toStdString();
  }
}

TEST(XlsxNames, SheetNamesAreCleanedCutAndUnique) {
  const QString forty(40, u'N');
  const QString thirtyOne(31, u'N');
  const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
  // Names are compared without regard to case and hold at most 31 characters, number included: the
  // second name of forty N is cut to 27 before " (2)" is added. The cut does not split the
  // smiley's surrogate pair, so 30 letters remain. An apostrophe at either end becomes an
  // underscore, also when the cut puts it there. "History" gets a number even when it comes first.
  const std::pair<QStringList, QStringList> cases[] = {
      {{"Raporti"}, {"Raporti"}},
      {{forty}, {thirtyOne}},
      {{"a/b\\c:d*e?f[g]"}, {"a_b_c_d_e_f_g_"}},
      {{QString("Ta") + QChar(7) + "b"}, {"Tab"}},
      {{"Shitjet", "SHITJET", "shitjet"}, {"Shitjet", "SHITJET (2)", "shitjet (3)"}},
      {{forty, forty}, {thirtyOne, QString(27, u'N') + " (2)"}},
      {{"", "Sheet1"}, {"Sheet1", "Sheet1 (2)"}},
      {{QString(30, u'a') + smiley}, {QString(30, u'a')}},
      {{"Tom's & \"Co\""}, {"Tom's & \"Co\""}},
      {{"'Quoted'", "'", "''x"}, {"_Quoted_", "_", "_'x"}},
      {{QString(30, u'a') + "'b"}, {QString(30, u'a') + "_"}},
      {{"History", "HISTORY", "History (2)"}, {"History (2)", "HISTORY (3)", "History (2) (2)"}},
  };
  for (const auto& [names, cleaned] : cases) {
    EXPECT_EQ(xlsxSheetNames(names).join('|').toStdString(), cleaned.join('|').toStdString());
    EXPECT_EQ(xlsxSheetNames(names).size(), cleaned.size());
  }
}

}  // namespace vt
