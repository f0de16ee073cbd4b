#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the settings: English, Albanian, Serbian.
namespace vt::settings_texts {

inline constexpr InlineText settings{"Settings", "Cilësimet", "Podešavanja"};
inline constexpr InlineText installTheApp{"Install the app", "Instalo aplikacionin", "Instaliraj aplikaciju"};

}  // namespace vt::settings_texts
