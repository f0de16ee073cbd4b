#pragma once

#include <optional>

#include "platform/data/json.h"

namespace vt {

struct DeclarationDefaultsChanges;

// A company's presets for its tax declarations.
struct DeclarationDefaults {
  // Declare with zero (both the wage declaration and the rent withholding).
  bool zero = false;
  // Declare wages with zero.
  bool zeroWages = false;
  // Voluntary contribution or other.
  bool voluntary = false;
  // Declare the rent withholding with zero.
  bool wrZero = false;

  // A flag is set only when its key holds the boolean true.
  static DeclarationDefaults fromJson(const Json& value);
  Json toJson() const;

  DeclarationDefaults copyWith(const DeclarationDefaultsChanges& changes) const;

  bool operator==(const DeclarationDefaults&) const = default;
};

// Arguments of DeclarationDefaults::copyWith; a value left out keeps the
// current one.
struct DeclarationDefaultsChanges {
  std::optional<bool> zero{};
  std::optional<bool> zeroWages{};
  std::optional<bool> voluntary{};
  std::optional<bool> wrZero{};
};

}  // namespace vt
