#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the VAT return: English, Albanian, Serbian.
namespace vt::vat_texts {

inline constexpr InlineText vat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText vatTab{"VAT", "Formulari i TVSH", "PDV obrazac"};

}  // namespace vt::vat_texts
