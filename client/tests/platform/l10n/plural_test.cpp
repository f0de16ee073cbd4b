/*
 * Checks how a count is turned into words in English, Albanian and Serbian by two routes:
 * plural(), which takes a language code and a set of forms, and CountedText, which holds the forms
 * of all three languages and picks by the l10n object it is given. The expected values are whole
 * strings, so the choice of form and the grouping of digits are checked together. In a form, "%n"
 * marks where the formatted number goes.
 */
#include <gtest/gtest.h>

#include "platform/l10n/plural.h"

#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/l10n/app_l10n_sr.h"
#include "platform/l10n/counted_text.h"

namespace vt {
namespace {

const PluralForms kSerbian{.one = "%n fajl", .other = "%n fajlova", .few = "%n fajla"};

TEST(Plural, SerbianTakesTheOneFormForCountsEndingInOneAndTheFewFormForTwoToFourButNotTeens) {
  for (int count : {2, 3, 4, 22, 23, 24, 102}) {
    EXPECT_EQ(plural("sr", count, kSerbian), QString::number(count) + " fajla") << count;
  }
  // The last two digits decide before the last one: 112 ends in 2, but 112 % 100 is 12, a teen, so
  // it takes the other form, while 102 above takes the few form.
  for (int count : {0, 5, 11, 12, 13, 14, 25, 111, 112}) {
    EXPECT_EQ(plural("sr", count, kSerbian), QString::number(count) + " fajlova") << count;
  }
  for (int count : {1, 21, 31, 101}) {
    EXPECT_EQ(plural("sr", count, kSerbian), QString::number(count) + " fajl") << count;
  }
  // The form is chosen from the number, not from its grouped text: 1003 ends in 3 and is printed
  // as "1.003".
  EXPECT_EQ(plural("sr", 1003, kSerbian), "1.003 fajla");
  EXPECT_EQ(plural("sr", 1000, kSerbian), "1.000 fajlova");
  EXPECT_EQ(plural("sr", 1001, kSerbian), "1.001 fajl");
}

TEST(Plural, OtherLanguagesIgnoreTheFewForm) {
  // 3 and 22 would both take the few form in Serbian, so "fajla" here would mean the rule had
  // leaked into another language.
  EXPECT_EQ(plural("en", 3, kSerbian), "3 fajlova");
  EXPECT_EQ(plural("sq", 22, kSerbian), "22 fajlova");
}

TEST(Plural, ZeroFormOnlyWhenGivenAndCountsGroupedAsTheLanguageGroupsThem) {
  // A form without "%n" is used as it stands. Without a zero form, 0 takes the other form, as "0
  // fajlova" does above.
  const PluralForms withZero{.one = "one item", .other = "%n items", .zero = "no items"};
  EXPECT_EQ(plural("en", 0, withZero), "no items");
  EXPECT_EQ(plural("sr", 0, withZero), "no items");
  EXPECT_EQ(plural("en", 1, withZero), "one item");
  EXPECT_EQ(plural("en", 999, withZero), "999 items");
  EXPECT_EQ(plural("en", 1234567, withZero), "1,234,567 items");
  // Albanian groups with a no-break space, U+00A0, so a plain space in the expected text would not
  // match.
  EXPECT_EQ(plural("sq", 1234567, withZero), QStringLiteral("1\u00A0234\u00A0567 items"));
  EXPECT_EQ(plural("sq", 1000, withZero), QStringLiteral("1\u00A0000 items"));
  EXPECT_EQ(plural("sr", 1234567, withZero), "1.234.567 items");
  // Only 1 itself takes the one form in English; -1 takes the other form, and the sign stays in
  // front of the grouped digits.
  EXPECT_EQ(plural("en", -1, withZero), "-1 items");
  EXPECT_EQ(plural("en", -1234, withZero), "-1,234 items");
}

TEST(CountedText, EveryCountTakesItsFormInEachLanguage) {
  const CountedText files{{"%n file", "%n skedar", "%n fajl"}, {"%n files", "%n skedarë", "%n fajlova"}, "%n fajla"};
  // No few form is given here, so Serbian counts such as 2 and 22 fall back to the other form,
  // "dana".
  const CountedText days{{"%n day left", "%n ditë", "%n dan"}, {"%n days left", "%n ditë", "%n dana"}};
  const AppL10nEn en;
  const AppL10nSq sq;
  const AppL10nSr sr;
  struct Case {
    int count;
    const char* en;
    const char* sq;
    const char* sr;
    const char* srDays;
  };
  const Case cases[] = {
      {0, "0 files", "0 skedarë", "0 fajlova", "0 dana"},     {1, "1 file", "1 skedar", "1 fajl", "1 dan"},
      {2, "2 files", "2 skedarë", "2 fajla", "2 dana"},       {5, "5 files", "5 skedarë", "5 fajlova", "5 dana"},
      {11, "11 files", "11 skedarë", "11 fajlova", "11 dana"}, {21, "21 files", "21 skedarë", "21 fajl", "21 dan"},
      {22, "22 files", "22 skedarë", "22 fajla", "22 dana"},   {25, "25 files", "25 skedarë", "25 fajlova", "25 dana"},
      {101, "101 files", "101 skedarë", "101 fajl", "101 dan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.of(en, c.count), QString::fromUtf8(c.en)) << c.count;
    EXPECT_EQ(files.of(sq, c.count), QString::fromUtf8(c.sq)) << c.count;
    EXPECT_EQ(files.of(sr, c.count), QString::fromUtf8(c.sr)) << c.count;
    EXPECT_EQ(days.of(sr, c.count), QString::fromUtf8(c.srDays)) << c.count;
  }
  EXPECT_EQ(days.of(en, 1), "1 day left");
  EXPECT_EQ(days.of(sq, 1), QString::fromUtf8("1 ditë"));
}

}  // namespace
}  // namespace vt
