/*
 * Holds the labels and messages that the menu, the client tab, the leases page and the lease
 * editor show. Callers choose the language with in(l10n) and often join the result with an amount,
 * a date or an error text. Whether a text ends in a space therefore matters.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the rent: English, Albanian, Serbian.
namespace vt::rent_texts {

// The three strings are told apart only by position, so a new text must keep the same order of
// languages.
inline constexpr InlineText rent{"Rent", "Qiraja", "Zakup"};
inline constexpr InlineText rentTab{"Rent", "Tatimi në qera", "Porez na zakup"};

}  // namespace vt::rent_texts

// The leases page.
namespace vt::rent_texts {

inline constexpr InlineText subtitle{"Leases, the monthly rent run and the 9 % withheld for ATK (WR).",
                                     "Kontratat e qirasë, regjistrimi mujor dhe 9 % që mbahen për ATK (WR).",
                                     "Ugovori o zakupu, mesečno knjiženje i 9 % po odbitku za PAK (WR)."};
inline constexpr InlineText newLease{"New lease", "Kontratë e re", "Novi ugovor"};
// Ends in a space because the month's name is appended directly, as in "Post rent for March 2025".
inline constexpr InlineText postRentFor{"Post rent for ", "Regjistro qiranë për ", "Proknjiži zakup za "};
inline constexpr InlineText rentPosted{"Rent posted", "Qiraja u regjistrua", "Zakup proknjižen"};
// The controller's error text follows directly, so the colon and the space belong to the text.
inline constexpr InlineText rentNotPosted{"Rent not posted: ", "Qiraja nuk u regjistrua: ", "Zakup nije proknjižen: "};
// Has no space at the end: it is also a field caption in the editor, and the card adds the space
// before the date itself.
inline constexpr InlineText from{"From", "Nga", "Od"};
inline constexpr InlineText to{"To", "Deri", "Do"};
// Leaves out the rate, which withholdingLabel in the screen appends.
inline constexpr InlineText withholdingTax{"Withholding tax", "Tatimi në burim", "Porez po odbitku"};
// Takes the place of the withholding label on the card of a lease that doesn't withhold.
inline constexpr InlineText noWithholding{"No withholding (business landlord)", "Pa tatim në burim (qiradhënës biznes)",
                                          "Bez odbitka (zakupodavac firma)"};
inline constexpr InlineText postedThrough{"posted through", "regjistruar deri", "proknjiženo do"};
// Used for one lease on its card and for the sum of the month in the totals.
inline constexpr InlineText netToLandlord{"Net to the landlord", "Neto për qiradhënësin", "Neto zakupodavcu"};
inline constexpr InlineText wrTotals{"WR totals", "Totalet për WR", "Zbir za WR"};
inline constexpr InlineText rentAgreed{"Rent agreed", "Qiraja e kontraktuar", "Ugovorena zakupnina"};
// For a rent of 500 in March, 45 is declared and paid by 15 April and the landlord receives 455.
inline constexpr InlineText wrNote{
    "The 9 % withheld is declared and paid to ATK on the WR form by the 15th of the following month. The landlord "
    "receives the net amount.",
    "9 % e mbajtur deklarohet dhe paguhet në ATK me formularin WR deri më 15 të muajit pasues. Qiradhënësi merr "
    "shumën neto.",
    "Odbijenih 9 % prijavljuje se i plaća PAK-u na obrascu WR do 15. u narednom mesecu. Zakupodavac prima neto iznos."};
inline constexpr InlineText noLeases{"No leases yet", "Ende pa kontrata qiraje", "Još nema ugovora o zakupu"};
inline constexpr InlineText noLeasesMessage{
    "Add the premises or vehicles the company rents. Rent to a private person carries 9 % withholding; the app "
    "posts it and prepares WR.",
    "Shto lokalin ose automjetin që kompania e merr me qira. Qiraja ndaj personit fizik ka 9 % tatim në burim; "
    "aplikacioni e regjistron dhe përgatit WR-në.",
    "Dodaj prostor ili vozilo koje firma zakupljuje. Zakup od fizičkog lica nosi 9 % poreza po odbitku; aplikacija "
    "ga knjiži i priprema WR."};

// The lease editor.
inline constexpr InlineText landlord{"Landlord", "Qiradhënësi", "Zakupodavac"};
inline constexpr InlineText premises{"Premises or object", "Lokali ose objekti", "Prostor ili predmet"};
inline constexpr InlineText monthlyRent{"Monthly rent", "Qiraja mujore", "Mesečna zakupnina"};
inline constexpr InlineText account{"Account", "Llogaria", "Konto"};
inline constexpr InlineText withholdSwitch{"Withhold 9 % for ATK", "Mbaj 9 % për ATK", "Odbij 9 % za PAK"};
// Describes the same rule the partner picker applies when it sets the switch, so the two should
// change together.
inline constexpr InlineText withholdExplanation{
    "On for a private landlord; off when the landlord is a business that invoices.",
    "Aktiv për qiradhënës person fizik; joaktiv kur qiradhënësi është biznes që lëshon faturë.",
    "Uključeno za zakupodavca fizičko lice; isključeno kada je zakupodavac firma koja fakturiše."};
inline constexpr InlineText active{"Active", "Aktiv", "Aktivan"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
// Like rentNotPosted, it is followed directly by the controller's error text.
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};

}  // namespace vt::rent_texts

namespace vt::rent_texts {

// Stays on the page until the leases and the rent entries have both arrived, unless a first read
// fails.
inline constexpr InlineText loadingLeases{"Loading the leases…", "Po ngarkohen kontratat…", "Učitavaju se ugovori…"};

}  // namespace vt::rent_texts
