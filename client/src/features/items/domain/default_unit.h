#pragma once

#include "platform/l10n/inline_text.h"

namespace vt {

// The unit a new item or invoice line starts with: the word for one item in
// the window's language, each of which the tax office's list reads as a
// piece ("CP"). A stored unit stays as it was typed.
inline constexpr InlineText defaultUnit{"pcs", "copë", "kom"};

}  // namespace vt
