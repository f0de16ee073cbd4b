#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the rent: English, Albanian, Serbian.
namespace vt::rent_texts {

inline constexpr InlineText rent{"Rent", "Qiraja", "Zakup"};
inline constexpr InlineText rentTab{"Rent", "Tatimi në qera", "Porez na zakup"};

}  // namespace vt::rent_texts
