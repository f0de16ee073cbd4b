#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the rent-a-car desk: English, Albanian, Serbian.
namespace vt::rentacar_texts {

// The desk's name is the same in every language.
inline constexpr InlineText rentACar{"Rent a Car", "Rent a Car", "Rent a Car"};

}  // namespace vt::rentacar_texts
