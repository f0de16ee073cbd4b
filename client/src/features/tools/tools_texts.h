#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the tools: English, Albanian, Serbian.
namespace vt::tools_texts {

inline constexpr InlineText import{"Import", "Importo", "Uvoz"};
inline constexpr InlineText reportAProblem{"Report a problem", "Raporto problem", "Prijavi problem"};

}  // namespace vt::tools_texts
