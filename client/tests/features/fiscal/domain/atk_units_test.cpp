/*
 * Checks that unit words typed freely on an invoice line lead to the right code, with "CP" as the
 * answer for blank and unknown words, and that categories are found by code.
 */
#include <gtest/gtest.h>

#include "features/fiscal/domain/atk_units.h"

namespace vt {
namespace {

TEST(AtkUnits, CodeForFreeUnitWords) {
  // The more exact wording wins: "kg bruto" is not "kg", and "m/s2" has its own code while "m/s"
  // falls back to that of "m". A trailing dot does no harm, but a leading bracket leaves the word
  // unknown.
  const std::pair<const char*, const char*> cases[] = {
      {"", "CP"},          {"   ", "CP"},       {"xyz", "CP"},         {"Copë", "CP"},     {"cope", "CP"},
      {"komad", "CP"},     {"pcs", "CP"},       {"kg", "KGN"},         {"KG", "KGN"},      {"kgb", "KGB"},
      {"kg bruto", "KGB"}, {"Kilogram bruto", "KGB"}, {"kwh", "KWH"}, {"kw", "KWH"},      {"m", "LM"},
      {"ml", "LM"},        {"m2", "MTS"},       {"m²", "MTS"},         {"l", "LTR"},       {"ltr", "LTR"},
      {"ditë pune", "DP"}, {"ditë", "DAY"},     {"orë pune", "OP"},    {"sat", "HUR"},     {"thes", "PK"},
      {"rrugë", "UDH"},    {"€", "M4"},         {"%", "PRQ"},          {"kg.", "KGN"},     {"kuti e madhe", "XBX"},
      {"m/s", "LM"},       {"m/s2", "MSK"},     {"(kg)", "CP"},
  };
  for (const auto& [word, code] : cases) EXPECT_EQ(AtkUnits::codeFor(QString::fromUtf8(word)), code) << word;
}

TEST(AtkUnits, ListsAndCategoryLookup) {
  EXPECT_EQ(AtkUnits::units().size(), 31);
  EXPECT_EQ(AtkUnits::categories().size(), 53);
  EXPECT_EQ(AtkUnits::categories().front().code, "TT");
  // Spaces around the code and its case don't matter.
  const std::optional<AtkCategory> others = AtkUnits::categoryByCode(" tt ");
  ASSERT_TRUE(others);
  EXPECT_EQ(others->text(), "TT · Të tjera");
  EXPECT_EQ(AtkUnits::categoryByCode("PAL")->name, "Pije alkoolike");
  EXPECT_FALSE(AtkUnits::categoryByCode("ZZ"));
}

}  // namespace
}  // namespace vt
