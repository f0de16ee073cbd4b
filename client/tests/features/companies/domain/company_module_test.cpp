/*
 * Covers the company modules: their stored names, the ordered set that holds them, and the
 * addresses and texts shown for them. Names are the stored form, so they must match exactly both
 * ways, and a set written with toJson has to read back equal. Reading a set never fails: unknown
 * entries are dropped, and accounting stands in when nothing is left.
 */
#include <gtest/gtest.h>

#include "features/companies/domain/company_module.h"

namespace vt {

struct ParseAllCase {
  const char* what;
  Json value;
  CompanyModuleSet expected;
};

TEST(CompanyModule, ParseAllKeepsKnownNamesInOrderAndFallsBackToAccounting) {
  using enum CompanyModule;
  // Accounting is only the fallback and is not added to a usable list: "pos" with an unknown name
  // gives pos alone. "POS" is unknown because case counts, so that list falls back.
  const ParseAllCase cases[] = {
      {"null", nullptr, {accounting}},
      {"a text, not an array", "pos", {accounting}},
      {"an empty array", Json::array(), {accounting}},
      {"repeated names", Json::array({"rest", "pos", "rest"}), {rest, pos}},
      {"an unknown name", Json::array({"pos", "inventory"}), {pos}},
      {"names differing in case", Json::array({"POS"}), {accounting}},
      {"non-text elements", Json::array({nullptr, 3, true, Json::object(), "clinic"}), {clinic}},
      {"every module", Json::array({"clinic", "rent", "agent", "rest", "pos", "sef", "accounting"}),
       {clinic, rent, agent, rest, pos, sef, accounting}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompanyModuleSet::parseAll(c.value), c.expected) << c.what;
  }
}

TEST(CompanyModule, SetIgnoresRepeatsAndWritesNamesInInsertionOrder) {
  CompanyModuleSet modules{CompanyModule::rent, CompanyModule::accounting, CompanyModule::rent};
  modules.insert(CompanyModule::accounting);
  modules.insert(CompanyModule::sef);
  // Of five additions, the second rent and the second accounting change nothing, leaving three in
  // the order they first came.
  EXPECT_EQ(modules.size(), 3);
  EXPECT_EQ(modules.toJson(), Json::array({"rent", "accounting", "sef"}));
  EXPECT_EQ(CompanyModuleSet::parseAll(modules.toJson()), modules);
}

TEST(CompanyModule, NamesRoundTripExactly) {
  for (CompanyModule module : allCompanyModules()) {
    EXPECT_EQ(companyModuleFromName(toName(module)), module);
  }
  // A new module changes this count, and needs a place in the address test below as well.
  EXPECT_EQ(allCompanyModules().size(), 7u);
  EXPECT_FALSE(companyModuleFromName(QStringLiteral("Accounting")));
  EXPECT_FALSE(companyModuleFromName(QString()));
}

TEST(CompanyModule, OnlyTheModulesWithTheirOwnApplicationHaveAnAddress) {
  using enum CompanyModule;
  EXPECT_FALSE(appUrl(accounting));
  EXPECT_FALSE(appUrl(sef));
  // With accounting and sef above, these five make up all seven modules.
  for (CompanyModule module : {pos, rest, agent, rent, clinic}) {
    // ASSERT stops the test here, because the next line dereferences the address.
    ASSERT_TRUE(appUrl(module)) << toName(module).toStdString();
    EXPECT_TRUE(appUrl(module)->startsWith(QStringLiteral("https://")));
  }
}

TEST(CompanyModule, TitlesAndSubtitlesFollowTheActiveLanguage) {
  const AppL10nEn en;
  const AppL10nSq sq;
  const AppL10nSr sr;
  EXPECT_EQ(title(CompanyModule::sef, en), QStringLiteral("Fiscal till (SEF)"));
  EXPECT_EQ(title(CompanyModule::sef, sq), QStringLiteral("Arka fiskale SEF"));
  EXPECT_EQ(title(CompanyModule::sef, sr), QStringLiteral("Fiskalna kasa (SEF)"));
  // The casts give the list a single element type; three different pointer types in braces would
  // not compile in this loop.
  for (const AppL10n* l10n : {static_cast<const AppL10n*>(&en), static_cast<const AppL10n*>(&sq),
                              static_cast<const AppL10n*>(&sr)}) {
    EXPECT_EQ(title(CompanyModule::rent, *l10n), QStringLiteral("Rent-a-car"));
  }
  EXPECT_EQ(subtitle(CompanyModule::accounting, en), QStringLiteral("Books, VAT, declarations, payroll"));
  EXPECT_EQ(subtitle(CompanyModule::agent, sq), QStringLiteral("Shitja në terren, porositë dhe borxhet"));
  EXPECT_EQ(subtitle(CompanyModule::rent, sr), QStringLiteral("Vozni park, ugovori i vraćanja"));
}

}  // namespace vt
