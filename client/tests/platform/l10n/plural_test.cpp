#include <gtest/gtest.h>

#include "platform/l10n/plural.h"

namespace vt {
namespace {

const PluralForms kSerbian{.one = "1 fajl", .other = "%n fajlova", .few = "%n fajla"};

TEST(Plural, SerbianTakesTheFewFormForCountsEndingInTwoToFourButNotTeens) {
  for (int count : {2, 3, 4, 22, 23, 24, 102, 1003}) {
    EXPECT_EQ(plural("sr", count, kSerbian), QString::number(count) + " fajla") << count;
  }
  for (int count : {0, 5, 11, 12, 13, 14, 21, 25, 112, 1000}) {
    EXPECT_EQ(plural("sr", count, kSerbian), QString::number(count) + " fajlova") << count;
  }
  EXPECT_EQ(plural("sr", 1, kSerbian), "1 fajl");
}

TEST(Plural, OtherLanguagesIgnoreTheFewForm) {
  EXPECT_EQ(plural("en", 3, kSerbian), "3 fajlova");
  EXPECT_EQ(plural("sq", 22, kSerbian), "22 fajlova");
}

TEST(Plural, ZeroFormOnlyWhenGivenAndCountWithoutGrouping) {
  const PluralForms withZero{.one = "one item", .other = "%n items", .zero = "no items"};
  EXPECT_EQ(plural("en", 0, withZero), "no items");
  EXPECT_EQ(plural("sr", 0, withZero), "no items");
  EXPECT_EQ(plural("en", 1, withZero), "one item");
  EXPECT_EQ(plural("en", 1234567, withZero), "1234567 items");
  EXPECT_EQ(plural("en", -1, withZero), "-1 items");
}

}  // namespace
}  // namespace vt
