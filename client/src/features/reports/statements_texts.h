/*
 * Holds the wording of the statements page, its form editor and its data tab as compile-time
 * constants, some of which the workbook writes into its sheets too. Most are whole labels or
 * sentences, but some are fragments whose spaces and punctuation matter, because other text is
 * meant to join them. The language is chosen by position, so each constant needs its three texts
 * in the same order.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the financial statements page: English, Albanian, Serbian.
namespace vt::statements_texts {

// The workbook writes this and the next three after the company's name in the first row of their
// sheets. The sheet names themselves are fixed literals there, so changing a title here does not
// rename a sheet.
inline constexpr InlineText incomeStatement{"Income statement", "Pasqyra e të ardhurave", "Bilans uspeha"};
inline constexpr InlineText financialPosition{"Statement of financial position", "Pasqyra e pozicionit financiar",
                                              "Bilans stanja"};
inline constexpr InlineText cashFlow{"Cash flow", "Rrjedha e parasë", "Tokovi gotovine"};
inline constexpr InlineText equityChanges{"Changes in equity", "Ndërrimi i ekuitetit", "Promene u kapitalu"};
// Also the title cell of the workbook's trial balance sheet, next to the date.
inline constexpr InlineText trialBalance{"Trial balance", "Bilanci vërtetues", "Bruto bilans"};
inline constexpr InlineText openItems{"Receivables & payables", "Arkëtimet & pagesat", "Potraživanja i obaveze"};
inline constexpr InlineText statementData{"Statement data", "Të dhënat e pasqyrave", "Podaci izveštaja"};
inline constexpr InlineText thisMonth{"This month", "Ky muaj", "Ovaj mesec"};
inline constexpr InlineText thisQuarter{"This quarter", "Ky tremujor", "Ovaj kvartal"};
inline constexpr InlineText thisYear{"This year", "Ky vit", "Ova godina"};
inline constexpr InlineText lastYear{"Last year", "Viti i kaluar", "Prošla godina"};
inline constexpr InlineText chooseDates{"Choose dates", "Zgjidh datat", "Izaberi datume"};
inline constexpr InlineText period{"Period", "Periudha", "Period"};
inline constexpr InlineText previousPeriod{"Previous period", "Periudha paraprake", "Prethodni period"};
inline constexpr InlineText compare{"Compare with the previous year", "Krahaso me vitin paraprak",
                                    "Uporedi sa prethodnom godinom"};
// Albanian and Serbian share a word here, yet both are written out, since each language has its
// own place.
inline constexpr InlineText form{"Form", "Forma", "Forma"};
// Lower case in all three languages, unlike the labels around it.
inline constexpr InlineText mine{"mine", "e imja", "moja"};
inline constexpr InlineText deleteForm{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText notComplete{"Not complete", "Jo e plotë", "Nije potpuno"};
// The first half of a sentence completed by the next constant, with the amount between them: for 5
// it reads "Difference of 5: check the journal for unbalanced entries." The space at the end here
// and the colon at the start there belong to the sentence and must stay.
inline constexpr InlineText differenceOf{"Difference of ", "Diferencë prej ", "Razlika od "};
inline constexpr InlineText checkJournal{": check the journal for unbalanced entries.",
                                         ": kontrollo ditarin për regjistrime të pabalancuara.",
                                         ": proveri dnevnik zbog neuravnoteženih knjiženja."};
// The counterpart of the two fragments above; it is complete as it stands and takes no amount.
inline constexpr InlineText balanced{"Assets equal equity and liabilities.",
                                     "Pasuritë janë të barabarta me ekuitetin dhe detyrimet.",
                                     "Imovina je jednaka kapitalu i obavezama."};
// The workbook puts this under each of the four statements, but not under the trial balance or the
// tax sheet. It names the currency in fixed words, so it holds only for amounts in EUR.
inline constexpr InlineText standardNote{
    "Prepared in the layout of the Kosovo accounting standard and IFRS for SMEs, in EUR, from the journal.",
    "Përgatitur sipas formatit të Standardit të Llogaritarisë së Kosovës dhe SNRF për NVM, në EUR, nga ditari.",
    "Pripremljeno prema kosovskom računovodstvenom standardu i MSFI za MSP, u EUR, iz dnevnika."};
inline constexpr InlineText openReceivables{"Open receivables", "Për arkëtim", "Potraživanja"};
inline constexpr InlineText openPayables{"Open payables", "Për pagesë", "Obaveze"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
// Heads the first column of the workbook's trial balance; the debit and credit headings beside it
// are literals in the workbook and do not change with the language.
inline constexpr InlineText account{"Account", "Llogaria", "Konto"};
// The trailing space, present in every language, separates the sentence from text added after it;
// trimming it would run the two together. The other failure messages below, for the PDF, the form
// and the entries, follow the same pattern.
inline constexpr InlineText notDeleted{"The form was not deleted. ", "Forma nuk u fshi. ", "Forma nije obrisana. "};
inline constexpr InlineText pdfFailed{"The PDF could not be made. ", "PDF-ja nuk u krijua dot. ",
                                      "PDF nije napravljen. "};

// The form editor.
inline constexpr InlineText editorTitle{"Statement form", "Forma e pasqyrës", "Forma izveštaja"};
inline constexpr InlineText formName{"Form name", "Emri i formës", "Naziv forme"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText caption{"Caption", "Emërtimi", "Naziv"};
// This and the next three name the kinds of row a form can have: section, line, subtotal and
// space, printed at levels 3, 2, 1 and 4.
inline constexpr InlineText sectionTitle{"Section title", "Titull seksioni", "Naslov sekcije"};
inline constexpr InlineText line{"Line", "Rresht", "Red"};
inline constexpr InlineText subtotal{"Subtotal", "Nëntotal", "Međuzbir"};
inline constexpr InlineText space{"Space", "Hapësirë", "Razmak"};
// Written in capitals in every language, so it looks the same without any conversion where it is
// shown; a new wording has to be typed in capitals too.
inline constexpr InlineText valueFrom{"VALUE FROM", "MERR VLERËN NGA", "VREDNOST IZ"};
// This and the next name the two signs with which a value can enter a line.
inline constexpr InlineText added{"Added", "Shtohet", "Dodaje se"};
inline constexpr InlineText subtracted{"Subtracted", "Zbritet", "Oduzima se"};
// The words in brackets state a rule of forms: a subtotal takes rows above it, so it cannot
// include itself or a later row.
inline constexpr InlineText sumsRows{"SUMS THESE ROWS (ONLY THOSE ABOVE)", "MBLEDH KËTA RRESHTA (VETËM ATA MBI TË)",
                                     "SABIRA OVE REDOVE (SAMO ONE IZNAD)"};
// The limits are spelled out in each language, so a change of the accepted range means changing
// all three texts along with the check.
inline constexpr InlineText factorRange{"Enter a number from -1000 to 1000.",
                                       "Shkruaj një numër nga -1000 deri në 1000.", "Unesite broj od -1000 do 1000."};
inline constexpr InlineText notSaved{"The form was not saved. ", "Forma nuk u ruajt. ", "Forma nije sačuvana. "};

// The statement data tab.
inline constexpr InlineText dataIntro{
    "What cannot be read from the books: capital, loans, taxes paid, stock counts. Each entry is a posting, so the "
    "statements use it at once.",
    "Çka nuk del dot nga librat: kapitali, kreditë, tatimet e paguara, stoku i numëruar. Çdo hyrje është një "
    "regjistrim, prandaj pasqyrat e përdorin menjëherë.",
    "Što se ne može pročitati iz knjiga: kapital, krediti, plaćeni porezi, popis zaliha. Svaki unos je knjiženje, pa "
    "ga izveštaji odmah koriste."};
inline constexpr InlineText add{"Add", "Shto", "Dodaj"};
inline constexpr InlineText feeds{"Feeds", "Ushqen", "Puni"};
inline constexpr InlineText waiting{"A statement is waiting for this; without it some lines show as not computed.",
                                    "Një pasqyrë po pret këto të dhëna; pa to disa rreshta dalin si të panjohur.",
                                    "Izveštaj čeka ove podatke; bez njih neki redovi su neizračunati."};
inline constexpr InlineText noEntry{"No entry yet.", "Asnjë hyrje ende.", "Još nema unosa."};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText amount{"Amount", "Shuma", "Iznos"};
// Interest is a part of the amount entered, not an addition to it: of a payment of 500 with 40
// interest, 460 is the rest.
inline constexpr InlineText interest{"of which interest", "prej të cilave interes", "od čega kamata"};
// Follows from interest being a part of the amount: for a payment of 500, an interest of 600 is
// out of range.
inline constexpr InlineText interestRange{"The interest must lie between 0 and the amount.",
                                          "Interesi duhet të jetë mes 0 dhe shumës.",
                                          "Kamata mora biti između 0 i iznosa."};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
// This and the next name the two places money can be, the bank account or the cash box.
inline constexpr InlineText bank{"Bank", "Banka", "Banka"};
inline constexpr InlineText cash{"Cash", "Arka", "Gotovina"};
inline constexpr InlineText entryNotSaved{"The entry was not saved. ", "Hyrja nuk u ruajt. ", "Unos nije sačuvan. "};
inline constexpr InlineText entryNotDeleted{"The entry was not deleted. ", "Hyrja nuk u fshi. ",
                                            "Unos nije obrisan. "};

}  // namespace vt::statements_texts
