#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the deadlines: English, Albanian, Serbian.
namespace vt::deadlines_texts {

inline constexpr InlineText deadlines{"Deadlines", "Afatet", "Rokovi"};
// An instalment of a tax agreement standing alone: %1 its number, %2 of how
// many; the down payment with its percentage.
inline constexpr InlineText instalmentOf{"Instalment %1/%2 · agreement with ATK", "Kësti %1/%2 · marrëveshja me ATK",
                                         "Rata %1/%2 · sporazum sa PAK"};
inline constexpr InlineText downPaymentOf{"Down payment %1 % · agreement with ATK",
                                          "Paradhënia %1 % · marrëveshja me ATK", "Učešće %1 % · sporazum sa PAK"};

}  // namespace vt::deadlines_texts
