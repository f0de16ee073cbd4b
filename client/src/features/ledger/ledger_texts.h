/*
 * Keeps the ledger's wording as compile-time constants that screens, menu and tabs refer to by
 * name. Each text is filled by position, so two swapped translations still compile and show up in
 * the wrong language. The nested operations namespace has its own set, and several names, such as
 * date, debit and unbalanced, exist in both; inside it the inner one hides the outer. Some texts
 * quote account codes or posting rules that the code carries out, and have to change together with
 * it.
 */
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
// Serbian uses the same words here as for the screen's title, while Albanian has a different name
// for each.
inline constexpr InlineText generalLedgerTab{"General ledger", "Libri i madh", "Glavna knjiga"};
inline constexpr InlineText chartTab{"Chart of accounts", "Plani kontabël", "Kontni plan"};
inline constexpr InlineText manualPill{"Manual", "Manual", "Ručno"};
inline constexpr InlineText automaticPill{"Automatic", "Automatik", "Automatski"};
inline constexpr InlineText description{"Description", "Përshkrimi", "Opis"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText account{"Account", "Llogaria", "Konto"};
// Debit and credit are repeated in the operations namespace with the same words; change both
// places together.
inline constexpr InlineText debit{"Debit", "Debi", "Duguje"};
inline constexpr InlineText credit{"Credit", "Kredi", "Potražuje"};
inline constexpr InlineText addLine{"Add line", "Shto rresht", "Dodaj stavku"};
inline constexpr InlineText unbalanced{
    "Debit and credit must be equal",
    "Debi dhe kredi duhet të jenë të barabarta",
    "Duguje i potražuje moraju biti jednaki"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText entryPosted{"Entry posted", "Regjistrimi u ruajt", "Nalog proknjižen"};
// Speaks only of lines with an amount, so a line left blank is not covered by this message.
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
// Takes up the word for defaults from the hint above in all three languages, so the two should be
// reworded together.
inline constexpr InlineText backToDefaults{"Back to defaults", "Kthe në standard", "Vrati na podrazumevano"};
inline constexpr InlineText mappingSaved{"Mapping saved", "Kontimi u ruajt", "Kontiranje sačuvano"};
inline constexpr InlineText mappingNotSaved{"The mapping was not saved", "Kontimi nuk u ruajt", "Kontiranje nije sačuvano"};

// Menu entries and client tabs.
inline constexpr InlineText ledger{"Ledger", "Ditari", "Glavna knjiga"};
// Matches the menu text above in English only. Albanian and Serbian use other words for the tab,
// so the two constants cannot be merged.
inline constexpr InlineText ledgerTab{"Ledger", "Hyrjet ditore", "Dnevnik"};
// The same words as operations::pageTitle, so that tab and page heading agree; a change here
// belongs there too.
inline constexpr InlineText accountingOperations{
    "Accounting operations",
    "Veprimet kontabël",
    "Knjigovodstvene operacije"};
inline constexpr InlineText accountMapping{"Account mapping", "Kontimi", "Kontiranje"};

// The operations page and its forms.
namespace operations {
inline constexpr InlineText pageTitle{"Accounting operations", "Veprimet kontabël", "Knjigovodstvene operacije"};
// Names the kinds of operation in the order of AccountingOperation, with both directions of an
// advance under one word. A new kind needs a place in this sentence in each language.
inline constexpr InlineText pageSubtitle{
    "Postings with no invoice: opening balances, offsets, transfers, advances and the year-end closing.",
    "Regjistrime pa faturë: saldot fillestare, kompensimet, bartjet, avanset dhe mbyllja e vitit.",
    "Knjiženja bez fakture: početna stanja, kompenzacije, prenosi, avansi i zatvaranje godine."};
inline constexpr InlineText openingTitle{"Opening balances", "Saldot fillestare", "Početna stanja"};
// The 3100 is written into the text, while Operations::opening takes the account from
// accounts::kRetainedEarnings. If that constant changes, all three strings must follow.
inline constexpr InlineText openingSubtitle{
    "Account balances on the first day in Vantorel. Any difference goes to 3100.",
    "Gjendja e llogarive në ditën e parë në Vantorel. Diferenca shkon te 3100.",
    "Stanja računa prvog dana u Vantorelu. Razlika ide na 3100."};
// The code calls this operation compensation, as the Albanian and Serbian words do; only the
// English text says offset.
inline constexpr InlineText offsetTitle{"Offset", "Kompensimi", "Kompenzacija"};
// The same amount comes off both balances: Operations::compensation debits what we owe and credits
// what the partner owes. With 300 owed to us and 200 owed by us, an offset of 200 leaves 100 owed
// to us.
inline constexpr InlineText offsetSubtitle{"What a partner owes us and what we owe them cancel out.",
                                           "Borxhi i partnerit ndaj nesh dhe yni ndaj tij mbyllen me njëri-tjetrin.",
                                           "Dug partnera prema nama i naš prema njemu se prebijaju."};
inline constexpr InlineText transferTitle{"Moving money", "Bartja e mjeteve", "Prenos sredstava"};
// Till and bank are the wording only; Operations::transfer takes whichever two accounts it is
// given.
inline constexpr InlineText transferSubtitle{"Money from the till to the bank or back.",
                                             "Para nga arka në bankë ose nga banka në arkë.",
                                             "Novac iz blagajne u banku ili obrnuto."};
inline constexpr InlineText advanceInTitle{"Advance received", "Avans i marrë", "Primljeni avans"};
// Until an invoice exists the money is a debt to the buyer, so Operations::advanceReceived credits
// 2050 and not a revenue account.
inline constexpr InlineText advanceInSubtitle{"A buyer pays before the invoice.",
                                              "Blerësi paguan para se të lëshohet fatura.", "Kupac plaća pre fakture."};
inline constexpr InlineText advanceOutTitle{"Advance paid", "Avans i dhënë", "Dati avans"};
// The mirror case: Operations::advanceGiven holds the payment as a claim on 1500, not as an
// expense.
inline constexpr InlineText advanceOutSubtitle{"We pay a supplier before their invoice.",
                                               "I paguajmë furnitorit para faturës së tij.",
                                               "Plaćamo dobavljaču pre njegove fakture."};
inline constexpr InlineText yearCloseTitle{"Year-end closing", "Mbyllja e vitit", "Zatvaranje godine"};
// Covers both outcomes, because Operations::yearClose credits a profit and debits a loss on the
// same account. The 3200 is fixed text here and must match accounts::kYearResult.
inline constexpr InlineText yearCloseSubtitle{
    "The year's revenue and expenses are closed to 3200, profit or loss of the year.",
    "Të hyrat dhe shpenzimet e vitit mbyllen te 3200 Fitimi/humbja e vitit.",
    "Prihodi i rashodi godine zatvaraju se na 3200, dobit/gubitak godine."};
inline constexpr InlineText posted{"Posted", "Të regjistruara", "Proknjiženo"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText year{"Year", "Viti", "Godina"};
inline constexpr InlineText partner{"Partner", "Partneri", "Partner"};
// In a transfer, the account money comes from is credited and the one it goes to is debited.
inline constexpr InlineText from{"From", "Nga", "Sa"};
inline constexpr InlineText to{"To", "Në", "Na"};
// The account the money passes through: debited for an advance received, credited for an advance
// paid.
inline constexpr InlineText paidThrough{"Paid through", "Paguar përmes", "Plaćeno preko"};
inline constexpr InlineText amount{"Amount", "Shuma", "Iznos"};
inline constexpr InlineText debit{"Debit", "Debi", "Duguje"};
inline constexpr InlineText credit{"Credit", "Kredi", "Potražuje"};
// Operations::transfer accepts equal accounts and would give two lines that cancel out, so this
// has to be caught before the lines are built.
inline constexpr InlineText sameAccounts{"Choose two different accounts.", "Zgjidh dy llogari të ndryshme.",
                                         "Izaberi dva različita računa."};
// Fits an empty result of Operations::yearClose. That also happens when the year has such entries
// but each account nets to 0, as with an expense of 50 that was fully reversed.
inline constexpr InlineText nothingToClose{"This year has no revenue or expenses to close.",
                                           "Ky vit nuk ka të hyra ose shpenzime për t'u mbyllur.",
                                           "Ova godina nema prihoda ni rashoda za zatvaranje."};
// The replacement rests on the fixed identifier: a second close of 2025 gets the same
// Operations::yearCloseId, and operationEntry gives it the number of the old entry.
inline constexpr InlineText closedBefore{"This year was closed before; the new entry replaces the old one.",
                                         "Ky vit është mbyllur më parë; regjistrimi i ri e zëvendëson të vjetrin.",
                                         "Ova godina je već zatvorena; novo knjiženje zamenjuje staro."};
inline constexpr InlineText post{"Post", "Regjistro", "Proknjiži"};
inline constexpr InlineText entryPosted{"Entry posted", "Regjistrimi u ruajt", "Nalog proknjižen"};
// Ends in a colon and a space so that the reason can be put straight after it; each translation
// must keep both.
inline constexpr InlineText notPosted{"The entry was not posted: ", "Regjistrimi nuk u ruajt: ",
                                      "Nalog nije proknjižen: "};
inline constexpr InlineText unbalanced{"The entry does not balance.", "Regjistrimi nuk është i balancuar.",
                                       "Nalog nije u ravnoteži."};
inline constexpr InlineText notSettled{
    "The offset was posted, but its documents were not marked settled; post again to mark them: ",
    "Kompensimi u regjistrua, por dokumentet e tij nuk u shënuan të shlyera; regjistro sërish për t'i shënuar: ",
    "Kompenzacija je proknjižena, ali njeni dokumenti nisu označeni kao izmireni; proknjiži ponovo da ih označiš: "};
}  // namespace operations

}  // namespace vt::ledger_texts
