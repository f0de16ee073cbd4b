#include "features/workspace/domain/preset_flags.h"

namespace vt {

bool isOn(const DeclarationDefaults& presets, PresetFlag flag) {
  switch (flag) {
    case PresetFlag::zero:
      return presets.zero;
    case PresetFlag::zeroWages:
      return presets.zeroWages;
    case PresetFlag::voluntary:
      return presets.voluntary;
    case PresetFlag::wrZero:
      return presets.wrZero;
  }
  return false;
}

DeclarationDefaults withFlag(const DeclarationDefaults& presets, PresetFlag flag, bool on) {
  switch (flag) {
    case PresetFlag::zero:
      return presets.copyWith({.zero = on});
    case PresetFlag::zeroWages:
      return presets.copyWith({.zeroWages = on});
    case PresetFlag::voluntary:
      return presets.copyWith({.voluntary = on});
    case PresetFlag::wrZero:
      return presets.copyWith({.wrZero = on});
  }
  return presets;
}

}  // namespace vt
