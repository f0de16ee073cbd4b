#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the ATK books: English, Albanian, Serbian.
namespace vt::books_texts {

inline constexpr InlineText atkBooks{"ATK books", "Librat ATK", "PAK knjige"};

}  // namespace vt::books_texts
