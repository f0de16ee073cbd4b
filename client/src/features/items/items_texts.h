#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the items: English, Albanian, Serbian.
namespace vt::items_texts {

inline constexpr InlineText items{"Items", "Artikujt", "Artikli"};
inline constexpr InlineText itemsStock{"Items & stock", "Artikujt & stoku", "Artikli i zalihe"};
inline constexpr InlineText priceLists{"Price lists", "Çmimoret", "Cenovnici"};

}  // namespace vt::items_texts
