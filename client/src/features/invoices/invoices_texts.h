#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the invoices: English, Albanian, Serbian.
namespace vt::invoices_texts {

inline constexpr InlineText salesInvoices{"Sales invoices", "Faturat e shitjes", "Izlazne fakture"};
inline constexpr InlineText purchases{"Purchases", "Blerjet", "Nabavke"};
inline constexpr InlineText purchasesTab{"Purchases", "Blerje malli", "Nabavka robe"};
inline constexpr InlineText salesInvoicesTab{"Sales invoices", "Shitjet", "Prodaja"};

}  // namespace vt::invoices_texts
