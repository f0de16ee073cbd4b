/*
 * Holds the wording of the closing sheet in English, Albanian and Serbian, in that order; a few
 * texts are completed by the form.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the closing sheet.
namespace vt::closing_sheet_texts {

// The form adds a space, the month key and the stage, as in "Period 2025-03 · " and the stage's
// name.
inline constexpr InlineText period{"Period", "Periudha", "Period"};
inline constexpr InlineText books{"ATK books produced", "Librat ATK të prodhuar", "PAK knjige napravljene"};
inline constexpr InlineText vat{"VAT return (TV) prepared", "Deklarata e TVSH-së (TV) e përgatitur",
                                "PDV prijava (TV) pripremljena"};
inline constexpr InlineText payroll{"Payroll and contributions (WM)", "Pagat dhe kontributet (WM)",
                                    "Plate i doprinosi (WM)"};
// Shown under a disabled box, for a client without that obligation.
inline constexpr InlineText notNeeded{"not needed", "s'i duhet", "nije potrebno"};
inline constexpr InlineText submitted{"Declarations submitted to ATK", "Deklarimet e dorëzuara në ATK",
                                      "Prijave predate PAK-u"};
inline constexpr InlineText column{"Column on the board", "Kolona në tabelë", "Kolona na tabli"};
// The first chip; it stores no stage in the record.
inline constexpr InlineText automatic{"Automatic", "Automatike", "Automatski"};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
inline constexpr InlineText openClient{"Open the client", "Hap klientin", "Otvori klijenta"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText saved{"Saved", "U ruajt", "Sačuvano"};
// Ends in a colon and a space because the error's own text follows.
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};

}  // namespace vt::closing_sheet_texts
