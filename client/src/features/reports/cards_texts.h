/*
 * Holds the three-language wording of the card and report screens as compile-time constants, so
 * code that shows a text names it once and gets its translations along with it. The values are
 * filled by position, so the order of the literals decides which language a reader sees; swapping
 * two still compiles and shows the wrong one. Titles and filter prompts come first, then longer
 * subtitles and messages, then short table labels. Being inline, each constant stays one object
 * however many sources include the header.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the cards screen and its tables: English, Albanian, Serbian.
namespace vt::cards_texts {

inline constexpr InlineText title{"Cards and detailed reports", "Kartelat dhe raportet e detajuara",
                                  "Kartice i detaljni izveštaji"};
// Each language is split over adjacent literals, which the compiler joins with nothing between
// them. The space before a closing quote keeps the words apart ("rows" and "go"), and a comma may
// stand only between languages: one placed between two pieces would make the second piece the next
// language's text.
inline constexpr InlineText subtitle{
    "Every movement of an account, a partner or an item; margins and line-level sales and purchases. The same rows "
    "go to CSV, Excel and PDF.",
    "Çdo lëvizje e një llogarie, subjekti apo artikulli; marzhat dhe shitjet e blerjet rresht për rresht. Të njëjtat "
    "rreshta dalin në CSV, Excel dhe PDF.",
    "Svako kretanje računa, partnera ili artikla; marže i prodaja i nabavka red po red. Isti redovi idu u CSV, Excel "
    "i PDF."};

inline constexpr InlineText generalLedger{"General ledger", "Libri i madh", "Glavna knjiga"};
inline constexpr InlineText accountCard{"Account card", "Kartela e llogarisë", "Kartica računa"};
inline constexpr InlineText partnerCard{"Partner card", "Kartela e subjektit", "Kartica partnera"};
inline constexpr InlineText itemCard{"Item card", "Kartela e artikullit", "Kartica artikla"};
// Names the whole report; the heading for the margin amount is marginLabel, so either can be
// reworded alone.
inline constexpr InlineText margin{"Margin per item", "Marzha sipas artikullit", "Marža po artiklu"};
inline constexpr InlineText salesDetail{"Detailed sales", "Shitjet e detajuara", "Detaljna prodaja"};
inline constexpr InlineText purchasesDetail{"Detailed purchases", "Blerjet e detajuara", "Detaljne nabavke"};
inline constexpr InlineText shortages{"Stock shortages", "Mangësitë e stokut", "Manjak zaliha"};

inline constexpr InlineText thisMonth{"This month", "Ky muaj", "Ovaj mesec"};
inline constexpr InlineText thisQuarter{"This quarter", "Ky tremujor", "Ovaj kvartal"};
inline constexpr InlineText thisYear{"This year", "Ky vit", "Ova godina"};
inline constexpr InlineText lastYear{"Last year", "Viti i kaluar", "Prošla godina"};
inline constexpr InlineText chooseDates{"Choose dates", "Zgjidh datat", "Izaberi datume"};
inline constexpr InlineText period{"Period", "Periudha", "Period"};

inline constexpr InlineText chooseAccount{"Choose an account", "Zgjidh llogarinë", "Izaberi račun"};
// One prompt covers both kinds of partner, while customer and supplier below name one kind each.
inline constexpr InlineText choosePartner{"Choose a customer or supplier", "Zgjidh blerësin ose furnitorin",
                                          "Izaberi kupca ili dobavljača"};
inline constexpr InlineText customer{"Customer", "Blerësi", "Kupac"};
inline constexpr InlineText supplier{"Supplier", "Furnitori", "Dobavljač"};
inline constexpr InlineText chooseItem{"Choose an item", "Zgjidh artikullin", "Izaberi artikal"};
inline constexpr InlineText items{"Items", "Artikujt", "Artikli"};
inline constexpr InlineText all{"All", "Të gjitha", "Sve"};
inline constexpr InlineText search{"Search", "Kërko", "Pretraži"};

// This and supplierCard name the partner's side; partnerCard above is the wording that fits
// either.
inline constexpr InlineText customerCard{"Customer financial card", "Kartela financiare e blerësit",
                                         "Finansijska kartica kupca"};
inline constexpr InlineText supplierCard{"Supplier financial card", "Kartela financiare e furnitorit",
                                         "Finansijska kartica dobavljača"};
// This text promises a calculation, so all three languages must change together with it. A
// weighted price counts quantities: 10 pieces at 2.00 and 30 at 4.00 give 3.50, not the plain
// average 3.00.
inline constexpr InlineText marginSubtitle{
    "Cost is the period's weighted purchase price, else the item's last purchase price; returns are taken off.",
    "Kostoja është çmimi mesatar i blerjes në periudhë, përndryshe çmimi i fundit i blerjes; kthimet janë zbritur.",
    "Trošak je ponderisana nabavna cena perioda, inače poslednja nabavna cena artikla; povraćaji su odbijeni."};
// The wording includes zero itself: an item with 10 on the shelf and 10 sold belongs to the list,
// not only one that went negative.
inline constexpr InlineText shortagesSubtitle{
    "Items that track stock and sit at or below zero after the period's sales.",
    "Artikujt me stok që pas shitjeve të periudhës janë në zero ose nën zero.",
    "Artikli sa praćenim zalihama koji su posle prodaje perioda na nuli ili ispod."};
inline constexpr InlineText noRows{"No movement in this period.", "Asnjë lëvizje në këtë periudhë.",
                                   "Nema kretanja u ovom periodu."};
// Kept apart from noRows because an empty shortage list says that the stock sufficed, not that
// nothing moved.
inline constexpr InlineText noShortages{
    "Every tracked item is covered: nothing sold beyond what the shelf held.",
    "Çdo artikull me stok është i mbuluar: asgjë s'është shitur përtej gjendjes.",
    "Svaki praćeni artikal je pokriven: ništa nije prodato preko stanja."};
// The space at the end of each language is part of the text: whatever is appended follows it
// directly and would otherwise stick to the last word.
inline constexpr InlineText generated{"Vantorel · generated ", "Vantorel · gjeneruar më ", "Vantorel · generisano "};

// Column and fact labels of the tables that are not shared texts.
inline constexpr InlineText no{"No", "No", "No"};
inline constexpr InlineText partner{"Partner", "Partneri", "Partner"};
inline constexpr InlineText in{"In", "Hyrje", "Ulaz"};
inline constexpr InlineText out{"Out", "Dalje", "Izlaz"};
// Albanian and Serbian say just "price" here, so avgPrice has to keep its qualifier for the two to
// be told apart.
inline constexpr InlineText unitPrice{"Unit price", "Çmimi", "Cena"};
inline constexpr InlineText onHand{"On hand", "Gjendja", "Stanje"};
inline constexpr InlineText batch{"Batch (lot)", "Lot (seria)", "Serija (lot)"};
inline constexpr InlineText stock{"Stock", "Stoku", "Zalihe"};
inline constexpr InlineText code{"Code", "Kodi", "Šifra"};
inline constexpr InlineText name{"Name", "Emri", "Naziv"};
inline constexpr InlineText sold{"Sold", "Shitur", "Prodato"};
inline constexpr InlineText avgPrice{"Avg. price", "Çmimi mesatar", "Prosečna cena"};
inline constexpr InlineText revenue{"Revenue", "Të hyrat", "Prihodi"};
inline constexpr InlineText unitCost{"Unit cost", "Kostoja për njësi", "Trošak po jedinici"};
inline constexpr InlineText cost{"Cost", "Kostoja", "Nabavna vrednost"};
inline constexpr InlineText marginLabel{"Margin", "Marzha", "Marža"};
inline constexpr InlineText marginPercent{"Margin %", "Marzha %", "Marža %"};
inline constexpr InlineText number{"Number", "Numri", "Broj"};
inline constexpr InlineText qty{"Qty", "Sasia", "Kol."};
inline constexpr InlineText unit{"Unit", "Njësia", "Jed."};
// The Serbian word means the taxable base, so the label suits an amount before VAT, not a result
// after costs.
inline constexpr InlineText net{"Net", "Neto", "Osnovica"};
inline constexpr InlineText vat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText bought{"Bought", "Blerë", "Nabavljeno"};
inline constexpr InlineText missing{"Missing", "Mungon", "Nedostaje"};
inline constexpr InlineText lines{"Lines", "Rreshtat", "Stavke"};
// The same words as the shared texts, for the tables that use the screen's own.
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText document{"Document", "Dokumenti", "Dokument"};
inline constexpr InlineText description{"Description", "Përshkrimi", "Opis"};
inline constexpr InlineText debit{"Debit", "Debi", "Duguje"};
inline constexpr InlineText credit{"Credit", "Kredi", "Potražuje"};
inline constexpr InlineText balance{"Balance", "Bilanci", "Saldo"};
// Serbian uses the bookkeeping word for a ledger account here but "račun" in accountCard and
// chooseAccount.
inline constexpr InlineText account{"Account", "Llogaria", "Konto"};
inline constexpr InlineText openingBalance{"Opening balance", "Saldo fillestare", "Početno stanje"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};

}  // namespace vt::cards_texts
