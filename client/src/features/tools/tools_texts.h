/*
 * Holds the wording of the tools pages as compile-time constants, with one string per language in
 * a fixed order. A screen picks the string with in(), passing the current localisation. Counted
 * texts have a singular set, a plural set and one further Serbian form, with %n standing for the
 * number. Several texts are fragments that are joined with a value or with one another, so their
 * leading and trailing spaces and punctuation are part of the result. The blocks below reopen one
 * namespace, so a name may be used once across them.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the tools: English, Albanian, Serbian.
namespace vt::tools_texts {

inline constexpr InlineText import{"Import", "Importo", "Uvoz"};
// Both the menu entry and the title of the report page, so a new wording shows in both places.
inline constexpr InlineText reportAProblem{"Report a problem", "Raporto problem", "Prijavi problem"};

// The report-a-problem page.
namespace report {
// These names sit in a nested namespace, which leaves general ones such as send, kind and hint
// free in tools_texts.
inline constexpr InlineText subtitle{"Help us find it fast: pick the kind and describe it.",
                                     "Ndihmona ta gjejmë shpejt: zgjidh llojin dhe përshkruaje.",
                                     "Pomozi nam da brzo pronađemo: izaberi vrstu i opiši."};
inline constexpr InlineText kind{"Kind of problem", "Lloji i problemit", "Vrsta problema"};
inline constexpr InlineText description{"Description", "Përshkrimi", "Opis"};
// Set as the placeholder of the description field, so it shows while the field is empty.
inline constexpr InlineText hint{"What happened? Where did you notice it? What did you expect?",
                                 "Çfarë ndodhi? Ku e vute re? Çfarë prisje të ndodhte?",
                                 "Šta se desilo? Gde si primetio? Šta si očekivao?"};
inline constexpr InlineText send{"Send", "Dërgo", "Pošalji"};
// Promises the user an answer within a working day; the three languages have to make the same
// promise.
inline constexpr InlineText sent{"Sent. We answer within a working day.", "U dërgua. Përgjigjemi brenda një dite pune.",
                                 "Poslato. Odgovaramo u roku od radnog dana."};
// The error message is appended directly after this text, so the colon and the space at the end
// must stay.
inline constexpr InlineText notSent{"The report could not be sent: ", "Raporti nuk u dërgua: ",
                                    "Prijava nije poslata: "};
}  // namespace report

}  // namespace vt::tools_texts

// Import kinds, in the order the import page offers them.
namespace vt::tools_texts {

// These are separate constants, not a table: moving one here does not move it on a page.
inline constexpr InlineText kindItems{"Items", "Artikujt", "Artikli"};
inline constexpr InlineText kindPartners{"Customers & suppliers", "Blerësit & furnitorët", "Kupci i dobavljači"};
inline constexpr InlineText kindEmployees{"WM list (payroll)", "Lista WM (pagat)", "WM lista (plate)"};
inline constexpr InlineText kindAssets{"Fixed assets", "Asetet", "Osnovna sredstva"};
inline constexpr InlineText kindBank{"Bank statement", "Ekstrakti bankar", "Izvod banke"};
inline constexpr InlineText kindPurchaseInvoice{"Purchase invoice", "Faturë blerjeje", "Faktura nabavke"};
inline constexpr InlineText kindSalesInvoice{"Sales invoice", "Faturë shitjeje", "Faktura prodaje"};
inline constexpr InlineText kindSalesBook{"Sales book", "Libri i shitjes", "Knjiga prodaje"};
inline constexpr InlineText kindPurchaseBook{"Purchase book", "Libri i blerjes", "Knjiga nabavke"};
// Stands where the name of a kind would and asks the user to choose one.
inline constexpr InlineText kindUnknown{"Type not recognised: pick it", "Lloji s'u njoh: zgjidhe",
                                        "Vrsta nije prepoznata: izaberi je"};

// Running imports.
inline constexpr CountedText rowsImported{{"%n row imported", "%n rresht u importua", "%n red uvezen"},
                                          {"%n rows imported", "%n rreshta u importuan", "%n redova uvezeno"},
                                          "%n reda uvezena"};
// A bare separator, the same in the three languages. The text after it starts with its number, so
// the space must stay: "5 rows imported, 2 already on file skipped".
inline constexpr InlineText alreadyOnFilePrefix{", ", ", ", ", "};
// English has one wording for both numbers, while Albanian and Serbian change the verb or the
// adjective, so the two sets are still needed.
inline constexpr CountedText alreadyOnFileSkipped{
    {"%n already on file skipped", "%n që ishte tashmë u anashkalua", "%n već postojeći preskočen"},
    {"%n already on file skipped", "%n që ishin tashmë u anashkaluan", "%n već postojećih preskočeno"},
    "%n već postojeća preskočena"};
// The Serbian forms follow the number: "1 red izostavljen", "3 reda izostavljena", "5 redova
// izostavljeno". The form for 3 is the separate last string.
inline constexpr CountedText rowsLeftOut{{"%n row left out", "%n rresht u la jashtë", "%n red izostavljen"},
                                         {"%n rows left out", "%n rreshta u lanë jashtë", "%n redova izostavljeno"},
                                         "%n reda izostavljena"};
// Names the two layouts that would do: a single amount column, or a debit column together with a
// credit column. "Its" refers to the file, so a sentence that names the file has to come first.
inline constexpr InlineText statementNoAmount{
    "Its headers name no amount column, nor a debit and a credit column.",
    "Titujt e tij nuk emërtojnë kolonë të shumës, as kolonë debie e kredie.",
    "Njena zaglavlja ne imenuju kolonu iznosa, ni kolone duguje i potražuje."};
inline constexpr InlineText statementNoDate{"Its headers leave no column for the date.",
                                            "Titujt e tij nuk lënë kolonë për datën.",
                                            "Njena zaglavlja ne ostavljaju kolonu za datum."};
inline constexpr InlineText noBankAccount{"The client has no bank account yet; add one under Bank & cash.",
                                          "Klienti ende s'ka llogari bankare; shtoje te Banka & arka.",
                                          "Klijent još nema bankovni račun; dodaj ga u Banka i kasa."};
// Ends in a space because the name of the target follows.
inline constexpr InlineText statementImported{"Statement imported into ", "Ekstrakti u importua te ",
                                              "Izvod uvezen u "};
inline constexpr InlineText readPrefix{"Read: ", "U lexua: ", "Pročitano: "};
// Closes the sentence begun by readPrefix, with the value between them; the full stop at the start
// therefore has no space before it.
inline constexpr InlineText readSuffix{". Open the draft to check and save.",
                                       ". Hape draftin për ta kontrolluar dhe ruajtur.",
                                       ". Otvori nacrt da proveriš i sačuvaš."};
// First of three parts that read as one sentence: "12 invoices from the book, 3 new partners, 1
// line skipped (totals, repeats)." The first two end in a comma and a space and the last in a full
// stop, so they only fit in this order.
inline constexpr CountedText bookInvoices{{"%n invoice from the book, ", "%n faturë nga libri, ", "%n faktura iz knjige, "},
                                          {"%n invoices from the book, ", "%n fatura nga libri, ", "%n faktura iz knjige, "},
                                          "%n fakture iz knjige, "};
inline constexpr CountedText bookPartners{{"%n new partner, ", "%n partner i ri, ", "%n novi partner, "},
                                          {"%n new partners, ", "%n partnerë të rinj, ", "%n novih partnera, "},
                                          "%n nova partnera, "};
// The Serbian strings leave out the reason in brackets that the other two languages give.
inline constexpr CountedText bookSkipped{
    {"%n line skipped (totals, repeats).", "%n rresht i anashkaluar (totale, përsëritje).", "%n red preskočen."},
    {"%n lines skipped (totals, repeats).", "%n rreshta të anashkaluar (totale, përsëritje).", "%n redova preskočeno."},
    "%n reda preskočena."};
// Ends in a space so that a reason can follow, such as noTable or statementNoDate: "The file could
// not be read. It holds no table."
inline constexpr InlineText couldNotRead{"The file could not be read. ", "Skedari nuk u lexua dot. ",
                                         "Datoteka nije mogla da se pročita. "};
inline constexpr InlineText noTable{"It holds no table.", "Nuk ka tabelë.", "Nema tabelu."};
// The limit goes between this and readLimitSuffix. The Serbian adjective is feminine to agree with
// "Datoteka" in couldNotRead, so the two must be changed together.
inline constexpr InlineText readLimitPrefix{"It is larger than ", "Është më i madh se ", "Veća je od "};
inline constexpr InlineText readLimitSuffix{", the most a document read takes.",
                                            ", sa merr më së shumti një lexim dokumenti.",
                                            ", koliko najviše prima čitanje dokumenta."};

}  // namespace vt::tools_texts

// The import page.
namespace vt::tools_texts {

inline constexpr InlineText importSubtitle{"Every import in one place: pick the kind, then the client",
                                           "Çdo import në një vend: zgjidh llojin, pastaj klientin",
                                           "Svaki uvoz na jednom mestu: izaberi vrstu, pa klijenta"};
inline constexpr InlineText dropHere{"Drop the files here, or click to choose",
                                     "Tërhiq skedarët këtu, ose kliko për t'i zgjedhur",
                                     "Prevuci datoteke ovde ili klikni da izabereš"};
// The formats are written out by hand in three languages; a change to what the page accepts has to
// be repeated here.
inline constexpr InlineText dropHint{
    "Excel, CSV, PDF or a photo. The type is recognised; you can change it per file.",
    "Excel, CSV, PDF ose foto. Lloji njihet vetë; mund ta ndryshosh për çdo skedar.",
    "Excel, CSV, PDF ili fotografija. Vrsta se prepoznaje; možeš je promeniti za svaku datoteku."};
inline constexpr InlineText readyToImport{"Ready to import", "Gati për import", "Spremno za uvoz"};
// The Serbian singular and plural are spelled alike, as in "1 datoteka" and "5 datoteka"; the
// separate last form gives "3 datoteke".
inline constexpr CountedText files{{"%n file", "%n skedar", "%n datoteka"}, {"%n files", "%n skedarë", "%n datoteka"},
                                   "%n datoteke"};
inline constexpr CountedText rows{{"%n row", "%n rresht", "%n red"}, {"%n rows", "%n rreshta", "%n redova"}, "%n reda"};
inline constexpr InlineText book{"Book:", "Libri:", "Knjiga:"};
inline constexpr InlineText withVat{"With VAT", "Me TVSH", "Sa PDV"};
inline constexpr InlineText withoutVat{"Without VAT", "Pa TVSH", "Bez PDV"};
inline constexpr InlineText client{"Client", "Klienti", "Klijent"};
inline constexpr InlineText startImports{"Start the imports", "Nis importet", "Pokreni uvoz"};
inline constexpr InlineText addFiles{"Add files", "Shto skedarë", "Dodaj datoteke"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText openDraft{"Open the draft", "Hape draftin", "Otvori nacrt"};
inline constexpr InlineText pickYourself{"Or pick the type yourself", "Ose zgjidh vetë llojin",
                                         "Ili sam izaberi vrstu"};
inline constexpr InlineText registers{"Registers", "Regjistrat", "Registri"};
inline constexpr InlineText documentsGroup{"Documents", "Dokumentet", "Dokumenti"};
inline constexpr InlineText accounting{"Accounting", "Llogaritaria", "Računovodstvo"};
inline constexpr InlineText wrList{"WR list (rent)", "Lista WR (qiraja)", "WR lista (zakup)"};
inline constexpr InlineText clientsInBulk{"Clients in bulk", "Klientë në shumicë", "Klijenti u masi"};
inline constexpr InlineText photoToExcel{"Photo to Excel", "Foto në Excel", "Foto u Excel"};
// The abbreviation itself is translated: Serbian has PAK where English and Albanian have ATK, so a
// search for ATK misses that string.
inline constexpr InlineText produceAtk{"Produce ATK book", "Prodho libër ATK", "Napravi PAK knjigu"};
inline constexpr InlineText newDeclaration{"New declaration", "Deklarim i ri", "Nova prijava"};

}  // namespace vt::tools_texts

// The photo-to-spreadsheet page.
namespace vt::tools_texts {

inline constexpr InlineText photoSubtitle{"Pull the lines out of invoice photos into Excel",
                                          "Nxirr artikujt nga fotot e faturave në Excel",
                                          "Izvuci stavke iz fotografija faktura u Excel"};
inline constexpr InlineText downloadExcel{"Download Excel", "Shkarko Excel", "Preuzmi Excel"};
inline constexpr InlineText addPhotos{"Add photos", "Shto foto", "Dodaj fotografije"};
// Ends in "read for " and is continued by a name, after which photoHintSuffix supplies its own
// leading space.
inline constexpr InlineText photoHintPrefix{
    "Photos (JPG, PNG) or PDFs of invoices, several at once. Each one is read for ",
    "Foto (JPG, PNG) ose PDF të faturave, disa njëherësh. Secila lexohet për ",
    "Fotografije (JPG, PNG) ili PDF faktura, više odjednom. Svaka se čita za "};
// Tells the user that reading uses up quota and that the books stay untouched; the wording has to
// change if either stops being true.
inline constexpr InlineText photoHintSuffix{
    " and counts against the monthly quota; nothing is saved to the books, you get the Excel.",
    " dhe llogaritet në kuotën mujore; asgjë nuk ruhet në libra, ti merr Excel-in.",
    " i računa u mesečnu kvotu; ništa se ne knjiži, dobijaš Excel."};
inline constexpr InlineText noSheetYet{"No sheet yet", "Ende asnjë fletë", "Još nema tabele"};
// Explains the empty page under the noSheetYet heading and says what will fill it.
inline constexpr InlineText noSheetText{
    "Add photos of invoices; the lines read from them are listed here and downloaded as one Excel.",
    "Shto foto faturash; rreshtat e lexuar renditen këtu dhe shkarkohen si një Excel.",
    "Dodaj fotografije faktura; pročitane stavke su ovde i preuzimaju se kao jedan Excel."};
// Runs straight into notRecognised: "5 read, 1 not recognised". The comma and the space belong to
// this part, so it cannot end a sentence by itself.
inline constexpr CountedText readCount{{"%n read, ", "%n u lexua, ", "%n pročitan, "},
                                       {"%n read, ", "%n u lexuan, ", "%n pročitano, "}, "%n pročitana, "};
inline constexpr CountedText notRecognised{{"%n not recognised", "%n nuk u njoh", "%n neprepoznat"},
                                           {"%n not recognised", "%n nuk u njohën", "%n neprepoznato"},
                                           "%n neprepoznata"};
// Follows the name of the file, hence the colon at the start. The 4 MB is fixed in the text,
// unlike in readLimitPrefix and readLimitSuffix, which take the figure from outside; a new limit
// means editing the three strings.
inline constexpr InlineText photoLimitSuffix{": larger than 4 MB, the most a document read takes.",
                                             ": më i madh se 4 MB, sa merr më së shumti një lexim dokumenti.",
                                             ": veća od 4 MB, koliko najviše prima čitanje dokumenta."};

}  // namespace vt::tools_texts
