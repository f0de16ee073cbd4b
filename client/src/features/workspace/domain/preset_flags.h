#pragma once

#include "features/tax/domain/declaration_defaults.h"

namespace vt {

// One switch of a company's declaration presets.
enum class PresetFlag { zero, zeroWages, voluntary, wrZero };

bool isOn(const DeclarationDefaults& presets, PresetFlag flag);
// The presets with the one flag set to `on`.
DeclarationDefaults withFlag(const DeclarationDefaults& presets, PresetFlag flag, bool on);

}  // namespace vt
