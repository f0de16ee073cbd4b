#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the deadlines: English, Albanian, Serbian.
namespace vt::deadlines_texts {

inline constexpr InlineText deadlines{"Deadlines", "Afatet", "Rokovi"};

}  // namespace vt::deadlines_texts
