#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the tax rules: English, Albanian, Serbian.
namespace vt::tax_texts {

// The rate of a line outside VAT.
inline constexpr InlineText noVat{"No VAT", "Pa TVSH", "Bez PDV"};

}  // namespace vt::tax_texts
