#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the ledger: English, Albanian, Serbian.
namespace vt::ledger_texts {

// Failures.
inline constexpr InlineText mappingUnreadable{
    "The account mapping could not be read, so nothing was posted. Try again.",
    "Kontimi nuk u lexua, prandaj asgjë nuk u regjistrua. Provoni përsëri.",
    "Kontiranje nije učitano, pa ništa nije proknjiženo. Pokušajte ponovo."};

// Menu entries and client tabs.
inline constexpr InlineText ledger{"Ledger", "Ditari", "Glavna knjiga"};
inline constexpr InlineText ledgerTab{"Ledger", "Hyrjet ditore", "Dnevnik"};
inline constexpr InlineText accountingOperations{
    "Accounting operations",
    "Veprimet kontabël",
    "Knjigovodstvene operacije"};
inline constexpr InlineText accountMapping{"Account mapping", "Kontimi", "Kontiranje"};

}  // namespace vt::ledger_texts
