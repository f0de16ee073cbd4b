#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the declarations: English, Albanian, Serbian.
namespace vt::declarations_texts {

inline constexpr InlineText declarations{"Declarations", "Deklarimet", "Prijave"};

}  // namespace vt::declarations_texts
