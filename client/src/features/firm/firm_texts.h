#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the office board: English, Albanian, Serbian.
namespace vt::firm_texts {

inline constexpr InlineText officeBoard{"Office board", "Paneli i zyrës", "Tabla kancelarije"};

}  // namespace vt::firm_texts
