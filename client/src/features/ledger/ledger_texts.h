#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the ledger: English, Albanian, Serbian.
namespace vt::ledger_texts {

// Failures.
inline constexpr InlineText mappingUnreadable{
    "The account mapping could not be read, so nothing was posted. Try again.",
    "Kontimi nuk u lexua, prandaj asgjë nuk u regjistrua. Provoni përsëri.",
    "Kontiranje nije učitano, pa ništa nije proknjiženo. Pokušajte ponovo."};

// The ledger screen and its manual entry sheet.
inline constexpr InlineText ledgerTitle{"Ledger", "Libri kryesor", "Glavna knjiga"};
inline constexpr InlineText manualEntry{"Manual entry", "Regjistrim manual", "Ručni nalog"};
inline constexpr InlineText journalTab{"Journal", "Ditari", "Dnevnik"};
inline constexpr InlineText generalLedgerTab{"General ledger", "Libri i madh", "Glavna knjiga"};
inline constexpr InlineText chartTab{"Chart of accounts", "Plani kontabël", "Kontni plan"};
inline constexpr InlineText manualPill{"Manual", "Manual", "Ručno"};
inline constexpr InlineText automaticPill{"Automatic", "Automatik", "Automatski"};
inline constexpr InlineText description{"Description", "Përshkrimi", "Opis"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText account{"Account", "Llogaria", "Konto"};
inline constexpr InlineText debit{"Debit", "Debi", "Duguje"};
inline constexpr InlineText credit{"Credit", "Kredi", "Potražuje"};
inline constexpr InlineText addLine{"Add line", "Shto rresht", "Dodaj stavku"};
inline constexpr InlineText unbalanced{
    "Debit and credit must be equal",
    "Debi dhe kredi duhet të jenë të barabarta",
    "Duguje i potražuje moraju biti jednaki"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText entryPosted{"Entry posted", "Regjistrimi u ruajt", "Nalog proknjižen"};
inline constexpr InlineText lineWithoutAccount{
    "Every line with an amount needs an account",
    "Çdo rresht me shumë duhet të ketë llogari",
    "Svaka stavka sa iznosom mora imati konto"};
inline constexpr InlineText entryNotSaved{"The entry was not saved", "Regjistrimi nuk u ruajt", "Nalog nije sačuvan"};

// The account mapping screen.
inline constexpr InlineText mappingHint{
    "Which account each purpose posts to. The defaults are what the books used so far.",
    "Në cilën llogari shkon secili qëllim. Standardi është ai që librat kanë përdorur deri tani.",
    "Na koji konto ide svaka namena. Podrazumevano je ono što su knjige koristile do sada."};
inline constexpr InlineText backToDefaults{"Back to defaults", "Kthe në standard", "Vrati na podrazumevano"};
inline constexpr InlineText mappingSaved{"Mapping saved", "Kontimi u ruajt", "Kontiranje sačuvano"};
inline constexpr InlineText mappingNotSaved{"The mapping was not saved", "Kontimi nuk u ruajt", "Kontiranje nije sačuvano"};

// Menu entries and client tabs.
inline constexpr InlineText ledger{"Ledger", "Ditari", "Glavna knjiga"};
inline constexpr InlineText ledgerTab{"Ledger", "Hyrjet ditore", "Dnevnik"};
inline constexpr InlineText accountingOperations{
    "Accounting operations",
    "Veprimet kontabël",
    "Knjigovodstvene operacije"};
inline constexpr InlineText accountMapping{"Account mapping", "Kontimi", "Kontiranje"};

}  // namespace vt::ledger_texts
