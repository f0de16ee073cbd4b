/*
 * Checks that the declaration flags read from JSON take nothing but a real true, and that they
 * survive writing, reading and copying.
 */
#include <gtest/gtest.h>

#include "features/tax/domain/declaration_defaults.h"

namespace vt {

TEST(DeclarationDefaults, OnlyTheBooleanTrueSetsAFlag) {
  // The text "true" and the number 1 both leave their flags off.
  const Json stored{{"zero", "true"}, {"zero_wages", true}, {"voluntary", 1}, {"wr_zero", true}};
  EXPECT_EQ(DeclarationDefaults::fromJson(stored), (DeclarationDefaults{.zeroWages = true, .wrZero = true}));
  // JSON that is no object gives the defaults and does not throw.
  EXPECT_EQ(DeclarationDefaults::fromJson(Json::array({true})), DeclarationDefaults{});
  EXPECT_EQ(DeclarationDefaults::fromJson(Json::object()), DeclarationDefaults{});
}

TEST(DeclarationDefaults, JsonRoundTripAndCopyWith) {
  const DeclarationDefaults defaults{.zero = true, .voluntary = true};
  EXPECT_EQ(defaults.toJson(),
            (Json{{"zero", true}, {"zero_wages", false}, {"voluntary", true}, {"wr_zero", false}}));
  EXPECT_EQ(DeclarationDefaults::fromJson(defaults.toJson()), defaults);
  EXPECT_EQ(defaults.copyWith({}), defaults);
  // A given false overrides, while a field left out keeps its value: zero goes off, voluntary
  // stays on.
  EXPECT_EQ(defaults.copyWith({.zero = false, .wrZero = true}),
            (DeclarationDefaults{.voluntary = true, .wrZero = true}));
}

}  // namespace vt
