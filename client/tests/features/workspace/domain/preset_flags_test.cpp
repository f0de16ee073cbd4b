#include "features/workspace/domain/preset_flags.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(PresetFlags, EachFlagSwitchesAloneAndReadsBack) {
  const PresetFlag all[] = {PresetFlag::zero, PresetFlag::zeroWages, PresetFlag::voluntary, PresetFlag::wrZero};
  const DeclarationDefaults start{.zero = true, .voluntary = true};
  for (PresetFlag flag : all) {
    for (bool on : {true, false}) {
      const DeclarationDefaults changed = withFlag(start, flag, on);
      EXPECT_EQ(isOn(changed, flag), on);
      for (PresetFlag other : all) {
        if (other != flag) {
          EXPECT_EQ(isOn(changed, other), isOn(start, other));
        }
      }
    }
  }
  EXPECT_EQ(withFlag(DeclarationDefaults{}, PresetFlag::wrZero, true), DeclarationDefaults{.wrZero = true});
}

}  // namespace
}  // namespace vt
