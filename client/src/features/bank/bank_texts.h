#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of bank and cash: English, Albanian, Serbian.
namespace vt::bank_texts {

inline constexpr InlineText bankCash{"Bank & cash", "Banka & arka", "Banka i kasa"};
inline constexpr InlineText bankCashTab{"Bank & cash", "Transaksionet bankare", "Bankarske transakcije"};

}  // namespace vt::bank_texts
