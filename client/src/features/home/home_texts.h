#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the dashboard: English, Albanian, Serbian.
namespace vt::home_texts {

inline constexpr InlineText dashboard{"Dashboard", "Paneli", "Panel"};
inline constexpr InlineText overview{"Overview", "Përmbledhja", "Pregled"};

}  // namespace vt::home_texts
