/*
 * Checks the fixed figures behind each asset category and the ways text is turned into a category.
 * A table of expected values is compared with the domain's list, then with the lookups for name,
 * rate, life and account, and each name is parsed back to its category. Further tests cover text
 * that names no category, and guessing from free text, where the order of the keyword groups
 * decides.
 */
#include <gtest/gtest.h>

#include "features/assets/domain/asset_category.h"

namespace vt {

TEST(AssetCategory, RatesYearsAccountsAndNamesInListOrder) {
  struct Case {
    AssetCategory category;
    const char* name;
    double rate;
    int years;
    const char* account;
  };
  // Row order counts, since the rows are compared by index with allAssetCategories(). Years are
  // one divided by the rate: 1 / 0.05 = 20. Land has rate 0 and life 0, meaning it does not
  // depreciate.
  const Case cases[] = {
      {AssetCategory::buildings, "buildings", 0.05, 20, "0200"},
      {AssetCategory::machinery, "machinery", 0.10, 10, "0300"},
      {AssetCategory::vehicles, "vehicles", 0.20, 5, "0400"},
      {AssetCategory::equipment, "equipment", 0.20, 5, "0500"},
      {AssetCategory::furniture, "furniture", 0.20, 5, "0500"},
      {AssetCategory::land, "land", 0.0, 0, "0200"},
      {AssetCategory::other, "other", 0.20, 5, "0300"},
  };
  ASSERT_EQ(allAssetCategories().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(allAssetCategories()[i], c.category) << c.name;
    EXPECT_EQ(toName(c.category), c.name);
    EXPECT_DOUBLE_EQ(rate(c.category), c.rate) << c.name;
    EXPECT_EQ(years(c.category), c.years) << c.name;
    EXPECT_EQ(account(c.category), c.account) << c.name;
    EXPECT_EQ(parseAssetCategory(QString::fromLatin1(c.name)), c.category);
  }
}

TEST(AssetCategory, ParseFallsBackToOther) {
  // Names match by exact case, so "Buildings" becomes other. assetCategoryFromName reports no
  // match instead of falling back.
  EXPECT_EQ(parseAssetCategory(QStringLiteral("Buildings")), AssetCategory::other);
  EXPECT_EQ(parseAssetCategory(QString()), AssetCategory::other);
  EXPECT_EQ(parseAssetCategory(std::nullopt), AssetCategory::other);
  EXPECT_FALSE(assetCategoryFromName(QStringLiteral("LAND")));
}

TEST(AssetCategory, GuessTakesTheFirstGroupWithAKeyword) {
  struct Case {
    const char* text;
    AssetCategory category;
  };
  // "Tokë me ndërtesë" holds a land word and a building word, and land wins because its group is
  // tried first. "Carpet" shows that a keyword also counts inside a longer word.
  const Case cases[] = {
      {"Pajisje te renda prodhimi", AssetCategory::machinery},
      {"Pajisje zyre", AssetCategory::equipment},
      {"Carpet", AssetCategory::vehicles},
      {"Tokë me ndërtesë", AssetCategory::land},
      {"TOKË", AssetCategory::land},
      {"Ndërtesa e re", AssetCategory::buildings},
      {"Hala e magazinës", AssetCategory::buildings},
      {"Veturë Golf", AssetCategory::vehicles},
      {"Laptop Dell", AssetCategory::equipment},
      {"Računar", AssetCategory::equipment},
      {"Tavolinë pune", AssetCategory::furniture},
      {"Nameštaj", AssetCategory::furniture},
      {"Linje prodhimi", AssetCategory::machinery},
      {"Licencë softueri", AssetCategory::other},
      {"", AssetCategory::other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guessAssetCategory(QString::fromUtf8(c.text)), c.category) << c.text;
  }
}

}  // namespace vt
