#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the documents: English, Albanian, Serbian.
namespace vt::documents_texts {

inline constexpr InlineText documents{"Documents", "Dokumentet", "Dokumenti"};

}  // namespace vt::documents_texts
