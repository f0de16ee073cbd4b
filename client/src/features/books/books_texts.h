/*
 * Holds the wording of the books page and its produce dialog as compile-time constants, each with
 * its English, Albanian and Serbian text in that order. The languages are told apart by position
 * alone, so a swapped pair still compiles and shows the wrong language. Some constants are
 * complete labels, while others are fragments whose outer spaces matter because more text is
 * joined to them. Being inline, they can be included in several source files without duplicate
 * definitions.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the ATK books: English, Albanian, Serbian.
namespace vt::books_texts {

// Also the label of the menu entry. The Serbian texts write PAK wherever the other two languages
// write ATK, here and in the constants below.
inline constexpr InlineText atkBooks{"ATK books", "Librat ATK", "PAK knjige"};
inline constexpr InlineText subtitle{"Sales and purchase books (ATK)", "Librat e shitjes dhe blerjes (ATK)",
                                     "Knjige prodaje i nabavke (PAK)"};
inline constexpr InlineText produceBook{"Produce book", "Prodho libër", "Napravi knjigu"};
inline constexpr InlineText search{"Search books…", "Kërko libra…", "Pretraži knjige…"};
inline constexpr InlineText book{"Book", "Libri", "Knjiga"};
inline constexpr InlineText all{"All", "Të gjitha", "Sve"};
inline constexpr InlineText salesBook{"Sales book", "Libri i shitjes", "Knjiga prodaje"};
inline constexpr InlineText purchaseBook{"Purchase book", "Libri i blerjes", "Knjiga nabavke"};
inline constexpr InlineText bothBooks{"Both books", "Të dy librat", "Obe knjige"};
inline constexpr InlineText client{"Client", "Klienti", "Klijent"};
inline constexpr InlineText period{"Period", "Periudha", "Period"};
inline constexpr InlineText rows{"Rows", "Rreshta", "Redova"};
// %n stands for the count. Serbian needs a third form, which the last text supplies for it alone:
// 1 red, 3 reda, 5 redova. English and Albanian manage with the first two groups.
inline constexpr CountedText rowCount{{"%n row", "%n rresht", "%n red"}, {"%n rows", "%n rreshta", "%n redova"}, "%n reda"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText produced{"Produced", "Prodhuar", "Napravljeno"};
// Lower case, as is fromInvoices, unlike the dialog's fromDocuments and fromRegistered; merging
// the pairs would change what is shown.
inline constexpr InlineText uploaded{"uploaded", "nga dokumentet", "iz dokumenata"};
inline constexpr InlineText fromInvoices{"from invoices", "nga faturat", "iz faktura"};
inline constexpr InlineText excelForEdi{"Excel for EDI (ATK)", "Excel për EDI (ATK)", "Excel za EDI (PAK)"};
// Named remove because `delete` is a C++ keyword and cannot name a constant.
inline constexpr InlineText remove{"Delete", "Fshij", "Obriši"};
// The space at the end of each language separates this sentence from text appended to it; trimming
// it would run the two together.
inline constexpr InlineText deleteFailed{"The book could not be deleted. ", "Libri nuk u fshi dot. ",
                                         "Knjiga nije obrisana. "};
inline constexpr InlineText bookGone{"The book is no longer stored.", "Libri nuk ruhet më.",
                                     "Knjiga više nije sačuvana."};
inline constexpr InlineText emptyTitle{"No books for this client yet.", "Ende asnjë libër për këtë klient.",
                                       "Još nema knjiga za ovog klijenta."};
inline constexpr InlineText emptyMessage{"The books you produce are listed here, ready for EDI.",
                                         "Librat e prodhuar renditen këtu, gati për deklarim në EDI.",
                                         "Napravljene knjige su ovde, spremne za EDI."};

// The produce dialog.
inline constexpr InlineText produceHint{"Load the rows and produce the official layout, monthly or quarterly.",
                                        "Ngarko rreshtat dhe prodhoji në formatin zyrtar, mujor ose tremujor.",
                                        "Učitaj redove i napravi zvanični format, mesečno ili kvartalno."};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText produce{"Produce", "Prodho", "Napravi"};
inline constexpr InlineText chooseClient{"Choose the client", "Zgjidh klientin", "Izaberi klijenta"};
inline constexpr InlineText division{"Division", "Ndarja", "Podela"};
inline constexpr InlineText monthly{"Monthly", "Mujor", "Mesečno"};
inline constexpr InlineText quarterly{"Quarterly", "Tremujor", "Kvartalno"};
inline constexpr InlineText year{"Year", "Viti", "Godina"};
inline constexpr InlineText months{"Months", "Muajt", "Meseci"};
// With the quarterly division, February and March both lead BookPeriod::of to the quarter that
// starts in January, so choosing both names one period, not two.
inline constexpr InlineText oneEach{
    "One book for each. With the quarterly division the months chosen set the quarters.",
    "Një libër për secilin. Me ndarjen tremujore muajt e zgjedhur caktojnë tremujorët.",
    "Po jedna knjiga za svaki. Kod kvartalne podele izabrani meseci određuju kvartale."};
inline constexpr InlineText source{"Source of the rows", "Burimi i rreshtave", "Izvor redova"};
inline constexpr InlineText fromRegistered{"From registered invoices", "Nga faturat e regjistruara",
                                           "Iz evidentiranih faktura"};
inline constexpr InlineText fromDocuments{"From documents", "Nga dokumentet", "Iz dokumenata"};
// Opens a sentence that registeredAfter closes, with the layout's name between them. English needs
// a space on both sides of the name, while Albanian puts the name last and closes with only a full
// stop, so the spaces belong to the fragments.
inline constexpr InlineText registeredBefore{"The invoices on file for the client, in the ",
                                             "Faturat e regjistruara të klientit, në formatin ",
                                             "Evidentirane fakture klijenta, u "};
inline constexpr InlineText registeredAfter{" layout.", ".", " formatu."};
inline constexpr InlineText exemptLayout{"Exempt / 0 %", "Të liruara / 0 %", "Oslobođeno / 0 %"};
// Adjacent literals join into one text, so only the commas outside the quotes separate the
// languages. A comma added between two pieces of the same language would shift every text after
// it, and the space ending each first piece keeps the words apart.
inline constexpr InlineText uploadHint{
    "An Excel or CSV list of one book: date, number, partner, NUI, VAT number and the bases by rate (18 %, 8 %, "
    "exempt) or a total. It is mapped into the ATK columns; each period takes the rows dated in it.",
    "Një listë Excel ose CSV e një libri: data, numri, partneri, NUI, numri i TVSH-së dhe bazat sipas normës (18 %, "
    "8 %, të liruara) ose totali. Vendoset në kolonat e ATK-së; çdo periudhë merr rreshtat e datuar në të.",
    "Excel ili CSV lista jedne knjige: datum, broj, partner, NUI, PDV broj i osnovice po stopi (18 %, 8 %, "
    "oslobođeno) ili ukupno. Mapira se u PAK kolone; svaki period uzima redove sa datumom u njemu."};
inline constexpr InlineText chooseFile{"Choose file", "Zgjidh skedarin", "Izaberi datoteku"};
inline constexpr InlineText waiting{"Reading the client's invoices…", "Po lexohen faturat e klientit…",
                                    "Čitaju se fakture klijenta…"};
// Ends in a space in each language, as storeFailed does, so that the failure can follow.
inline constexpr InlineText readFailed{"The client's data could not be read. ",
                                       "Të dhënat e klientit nuk u lexuan dot. ", "Podaci klijenta nisu pročitani. "};
inline constexpr InlineText storeFailed{"The book could not be stored. ", "Libri nuk u ruajt dot. ",
                                        "Knjiga nije sačuvana. "};
// Ends in a colon and a space so that a value can follow. With March chosen monthly, a row dated 2
// January is outside; chosen quarterly, the period starts on 1 January and the row is inside.
inline constexpr InlineText outsideBefore{"Rows dated outside the chosen periods, left out: ",
                                          "Rreshta me datë jashtë periudhave të zgjedhura, të lëna jashtë: ",
                                          "Redovi sa datumom van izabranih perioda, izostavljeni: "};

}  // namespace vt::books_texts
