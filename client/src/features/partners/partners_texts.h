#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the customers and suppliers: English, Albanian, Serbian.
namespace vt::partners_texts {

inline constexpr InlineText customersSuppliers{"Customers & suppliers", "Blerësit & furnitorët", "Kupci i dobavljači"};
inline constexpr InlineText customersSuppliersTab{
    "Customers & suppliers",
    "Klientët dhe furnitorët",
    "Kupci i dobavljači"};

}  // namespace vt::partners_texts
