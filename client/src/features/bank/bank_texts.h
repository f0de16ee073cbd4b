/*
 * Holds the wording of the bank and cash pages as compile-time constants, one for each text, with
 * all languages side by side. The languages are told apart by position alone, so swapped entries
 * still compile and simply show up in the wrong language. The constants are inline, which lets
 * many sources include them while sharing one object. Albanian and Serbian use letters beyond
 * ASCII, so the encoding must survive editing.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of bank and cash: English, Albanian, Serbian.
namespace vt::bank_texts {

// The label of the menu entry that addBankModule() registers.
inline constexpr InlineText bankCash{"Bank & cash", "Banka & arka", "Banka i kasa"};
// The label of the client tab. It equals the menu label in English only; the Albanian and Serbian
// texts speak of bank transactions, so merging the two constants would change what those users
// read.
inline constexpr InlineText bankCashTab{"Bank & cash", "Transaksionet bankare", "Bankarske transakcije"};

// The statement tab.
inline constexpr InlineText subtitle{"Statement lines, matched to invoices or accounts.",
                                     "Rreshtat e ekstraktit, të lidhura me fatura ose llogari.",
                                     "Stavke izvoda, povezane sa fakturama ili kontima."};
inline constexpr InlineText newBankAccount{"New bank account", "Llogari e re bankare", "Novi bankovni račun"};
inline constexpr InlineText importStatement{"Import statement (CSV)", "Importo ekstraktin (CSV)",
                                            "Uvezi izvod (CSV)"};
inline constexpr InlineText addLine{"Add line", "Shto rresht", "Dodaj stavku"};
// Albanian and Serbian share this word, so the repeated entry is intended.
inline constexpr InlineText bank{"Bank", "Banka", "Banka"};
inline constexpr InlineText cashBook{"Cash book", "Libri i arkës", "Blagajnička knjiga"};
inline constexpr InlineText unmatched{"Unmatched", "Pa lidhur", "Nepovezano"};
inline constexpr InlineText balance{"Balance", "Gjendja", "Stanje"};
inline constexpr InlineText noLines{"No statement lines yet", "Ende asnjë rresht ekstrakti", "Još nema stavki izvoda"};
inline constexpr InlineText matchTo{"Match to…", "Lidhe me…", "Poveži sa…"};
inline constexpr InlineText matched{"Matched", "Lidhur", "Povezano"};
inline constexpr InlineText unmatch{"Unmatch", "Hiq lidhjen", "Ukloni vezu"};
// Worded as an object, "një faturë të hapur" in Albanian, so that it reads on from "Lidhe me…"
// above.
inline constexpr InlineText anOpenInvoice{"An open invoice", "Një faturë të hapur", "Otvorena faktura"};
inline constexpr InlineText outstanding{"Outstanding", "Mbetur", "Preostalo"};
inline constexpr InlineText anAccount{"An account (fees, rent, loan)", "Një llogari (provizion, qira, kredi)",
                                      "Konto (provizija, zakup, kredit)"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText amount{"Amount", "Shuma", "Iznos"};
inline constexpr InlineText counterparty{"Counterparty", "Pala", "Druga strana"};
inline constexpr InlineText description{"Description", "Përshkrimi", "Opis"};
inline constexpr InlineText accountName{"Account name", "Emri i llogarisë", "Naziv računa"};
inline constexpr InlineText openingBalance{"Opening balance", "Saldo fillestare", "Početno stanje"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText noOpenInvoice{"No open invoice of this direction.", "Asnjë faturë e hapur e këtij drejtimi.",
                                          "Nema otvorene fakture ovog smera."};

// What an import tells.
inline constexpr CountedText linesImported{{"%n line imported", "%n rresht u importua", "%n stavka uvezena"},
                                           {"%n lines imported", "%n rreshta u importuan", "%n stavki uvezeno"},
                                           "%n stavke uvezene"};
// English reads the same for one and many, but Albanian changes the verb from "ishte" to "ishin",
// and Serbian uses "postoje" in its extra form, so all the forms have to be spelled out.
inline constexpr CountedText alreadyThere{{"%n already there", "%n ishte tashmë", "%n već postoji"},
                                          {"%n already there", "%n ishin tashmë", "%n već postoji"}, "%n već postoje"};
inline constexpr InlineText statementTitle{"Import a bank statement", "Importo një ekstrakt bankar",
                                           "Uvezi bankovni izvod"};
// Tells the user what the import expects and that repeated lines are skipped. It describes
// behaviour implemented elsewhere, so a change to the accepted layouts or to the handling of
// duplicates has to be carried into all three languages.
inline constexpr InlineText statementExplanation{
    "A workbook, CSV or text: a header row naming the date and the amount (or a debit and a credit column), then "
    "one row per line. Lines already on the account are not added again.",
    "Libër pune, CSV ose tekst: një rresht titujsh që emërton datën dhe shumën (ose një kolonë debi dhe një kredi), "
    "pastaj një rresht për çdo lëvizje. Rreshtat që llogaria i ka tashmë nuk shtohen sërish.",
    "Radna sveska, CSV ili tekst: red zaglavlja koji imenuje datum i iznos (ili kolonu duguje i kolonu potražuje), "
    "zatim po jedan red za svaku stavku. Stavke koje račun već ima ne dodaju se ponovo."};
// Why a whole statement was refused.
inline constexpr InlineText noAmountColumn{
    "No column is named as the amount (Shuma, Amount, Iznos) nor as a debit and a credit, so nothing was imported.",
    "Asnjë kolonë nuk emërtohet si shuma (Shuma, Amount, Iznos) as si debi dhe kredi, ndaj nuk u importua asgjë.",
    "Nijedna kolona nije imenovana kao iznos (Shuma, Amount, Iznos) niti kao duguje i potražuje, pa ništa nije "
    "uvezeno."};
// Like the text before it, this says that nothing was imported, so it suits a refusal of the whole
// file and not of single rows.
inline constexpr InlineText noDateColumn{"No column is left for the date, so nothing was imported.",
                                         "Nuk mbetet asnjë kolonë për datën, ndaj nuk u importua asgjë.",
                                         "Nijedna kolona ne ostaje za datum, pa ništa nije uvezeno."};

// The cash book tab.
inline constexpr InlineText exportToExcel{"Export to Excel", "Eksporto në Excel", "Izvezi u Excel"};
inline constexpr InlineText cashMovement{"Cash movement", "Lëvizje arke", "Promet blagajne"};
inline constexpr InlineText transaction{"Transaction", "Transaksioni", "Transakcija"};
inline constexpr InlineText subject{"Subject", "Subjekti", "Subjekt"};
inline constexpr InlineText reference{"Reference", "Referenca", "Referenca"};
inline constexpr InlineText paidVia{"Paid via", "Paguar përmes", "Plaćeno preko"};
inline constexpr InlineText cashier{"Cashier", "Arkëtari", "Blagajnik"};
// Kept to one word in each language; the longer wording for till movements is in depositIntoTill
// and withdrawalFromTill.
inline constexpr InlineText moneyIn{"In", "Hyrje", "Ulaz"};
inline constexpr InlineText moneyOut{"Out", "Dalje", "Izlaz"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
// The name carries a suffix because `delete` is a reserved word in C++.
inline constexpr InlineText deleteText{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText depositIntoTill{"Deposit into till", "Depozitë në arkë", "Uplata u blagajnu"};
inline constexpr InlineText withdrawalFromTill{"Withdrawal from till", "Tërheqje nga arka", "Isplata iz blagajne"};

// Failures.
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};
inline constexpr InlineText notDone{"Not done: ", "Nuk u krye: ", "Nije urađeno: "};

}  // namespace vt::bank_texts
