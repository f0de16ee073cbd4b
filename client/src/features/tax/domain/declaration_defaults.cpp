/*
 * Converts a company's declaration presets to and from JSON and makes changed copies, using the
 * same four keys in both directions.
 */
#include "features/tax/domain/declaration_defaults.h"

namespace vt {

namespace {

// A missing key, the text "true" or the number 1 counts as false.
bool isTrue(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

DeclarationDefaults DeclarationDefaults::fromJson(const Json& value) {
  if (!value.is_object()) return {};
  return DeclarationDefaults{
      .zero = isTrue(value, "zero"),
      .zeroWages = isTrue(value, "zero_wages"),
      .voluntary = isTrue(value, "voluntary"),
      .wrZero = isTrue(value, "wr_zero"),
  };
}

Json DeclarationDefaults::toJson() const {
  return Json{
      {"zero", zero},
      {"zero_wages", zeroWages},
      {"voluntary", voluntary},
      {"wr_zero", wrZero},
  };
}

// An explicit false in changes replaces a true, because value_or falls back only when the optional
// is empty.
DeclarationDefaults DeclarationDefaults::copyWith(const DeclarationDefaultsChanges& changes) const {
  return DeclarationDefaults{
      .zero = changes.zero.value_or(zero),
      .zeroWages = changes.zeroWages.value_or(zeroWages),
      .voluntary = changes.voluntary.value_or(voluntary),
      .wrZero = changes.wrZero.value_or(wrZero),
  };
}

}  // namespace vt
