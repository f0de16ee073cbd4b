/*
 * Holds the wording of the item pages as compile-time constants, with the languages told apart by
 * position alone, so swapping two strings shows the wrong language without a compile error. Code
 * picks a language with in(l10n) when it fills a widget and does so again after a language change.
 * Texts that end in a colon and a space are prefixes for a value, while %1 and %n mark where a
 * number goes. Being inline, a constant has one address across the program, which lets the item
 * editor keep pointers to its captions.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the items: English, Albanian, Serbian.
namespace vt::items_texts {

inline constexpr InlineText items{"Items", "Artikujt", "Artikli"};
inline constexpr InlineText itemsStock{"Items & stock", "Artikujt & stoku", "Artikli i zalihe"};
inline constexpr InlineText priceLists{"Price lists", "Çmimoret", "Cenovnici"};

// The items screen and the item editor.
inline constexpr InlineText pageTitle{"Items & services", "Artikujt & shërbimet", "Artikli i usluge"};
inline constexpr InlineText stockListButton{"Stock list (Excel)", "Lista e stokut (Excel)", "Lista zaliha (Excel)"};
inline constexpr InlineText newItem{"New item", "Artikull i ri", "Novi artikal"};
inline constexpr InlineText stockWord{"Stock", "Stoku", "Zalihe"};
// Same words as items above, just as stockCardTooltip repeats stockCard. Separate constants let
// one place be reworded without changing the other.
inline constexpr InlineText goodsPill{"Items", "Artikujt", "Artikli"};
inline constexpr InlineText service{"Service", "Shërbim", "Usluga"};
inline constexpr InlineText stockCardTooltip{"Stock card", "Kartela e artikullit", "Kartica artikla"};
inline constexpr InlineText openCard{"Open card", "Hap kartelën", "Otvori karticu"};
inline constexpr InlineText noItems{"No items yet", "Ende asnjë artikull", "Još nema artikala"};
inline constexpr InlineText name{"Name", "Emri", "Naziv"};
inline constexpr InlineText code{"Code", "Kodi", "Šifra"};
inline constexpr InlineText otherBarcodes{"Other barcodes", "Barkode të tjera", "Ostali barkodovi"};
// The editor hands the typed line to parseBarcodes as it is, so the commas and the star described
// here must stay in step with what that function accepts.
inline constexpr InlineText barcodesHint{"Separate with commas. For a pack: 6*code (scanning adds 6).",
                                         "Ndaji me presje. Për pako: 6*kodi (skanimi shton 6 copë).",
                                         "Odvoji zarezom. Za pakovanje: 6*kod (skeniranje dodaje 6)."};
inline constexpr InlineText tillGroup{"Group in the till", "Grupi në kasë", "Grupa u kasi"};
inline constexpr InlineText tillGroupHint{"Coffee, Drinks, Pizza… the till's buttons", "Kafe, Pije, Pica… butonat e kasës",
                                          "Kafa, Pića, Pica… dugmad kase"};
inline constexpr InlineText preparedAt{"Prepared at", "Përgatitet në", "Priprema se u"};
// Label of the empty station value. The editor stores an empty string, "kitchen" or "bar" whatever
// the language, so rewording these three labels changes no saved item.
inline constexpr InlineText nowhere{"Nowhere (sold as is)", "Askund (shitet si është)", "Nigde (prodaje se kako jeste)"};
inline constexpr InlineText kitchen{"Kitchen", "Kuzhina", "Kuhinja"};
inline constexpr InlineText bar{"Bar", "Banak", "Šank"};
inline constexpr InlineText salePrice{"Sale price", "Çmimi i shitjes", "Prodajna cena"};
inline constexpr InlineText purchasePrice{"Purchase price", "Çmimi i blerjes", "Nabavna cena"};
inline constexpr InlineText unit{"Unit", "Njësia", "Jed."};
inline constexpr InlineText atkUnit{"ATK unit", "Njësia sipas ATK-së", "Jedinica po PAK"};
// The trailing space matters: the editor appends the unit code directly after it.
inline constexpr InlineText couponPrefix{"On the coupon: ", "Në kupon: ", "Na računu: "};
// Label of the first row in the ATK unit list. That row's data is empty, so an item saved with it
// stores no unit code of its own.
inline constexpr InlineText fromUnitWord{"From the unit word", "Sipas fjalës së njësisë", "Prema reči jedinice"};
inline constexpr InlineText atkCategory{"ATK category", "Kategoria sipas ATK-së", "Kategorija po PAK"};
inline constexpr InlineText vatRate{"VAT rate", "Norma e TVSH-së", "Stopa PDV"};
inline constexpr InlineText trackStock{"Track stock", "Ndiq stokun", "Prati zalihe"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
// The editor joins the error message straight onto this text, so the colon and the space have to
// be part of each translation.
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};
inline constexpr InlineText exportFailed{"Not exported: ", "Nuk u eksportua: ", "Nije izvezeno: "};

// The stock card.
inline constexpr InlineText stockCard{"Stock card", "Kartela e artikullit", "Kartica artikla"};
inline constexpr InlineText exportExcel{"Export to Excel", "Eksporto në Excel", "Izvezi u Excel"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText reference{"Reference", "Referenca", "Referenca"};
inline constexpr InlineText subject{"Subject", "Subjekti", "Subjekt"};
inline constexpr InlineText purchases{"Purchases", "Blerjet", "Nabavke"};
inline constexpr InlineText sales{"Sales", "Shitjet", "Prodaje"};
inline constexpr InlineText in{"In", "Hyrje", "Ulaz"};
inline constexpr InlineText out{"Out", "Dalje", "Izlaz"};
inline constexpr InlineText balance{"Balance", "Gjendja", "Stanje"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText noMovement{"No movement in this period.", "Asnjë lëvizje në këtë periudhë.",
                                       "Nema kretanja u ovom periodu."};

// The expiry watch.
inline constexpr InlineText expiryTitle{"Medicines expiring", "Barna që skadojnë", "Lekovi kojima ističe rok"};
inline constexpr InlineText showChecked{"Show checked", "Shfaq të kontrolluarat", "Prikaži proverene"};
inline constexpr InlineText checked{"Checked", "U kontrollua", "Provereno"};
// The 90 is written out in all three languages here and again in expiryHint, so a different period
// means editing each of those strings by hand.
inline constexpr InlineText nothingExpires{"No batch expires in the next 90 days.",
                                           "Asnjë lot nuk skadon në 90 ditët e ardhshme.",
                                           "Nijedna serija ne ističe u narednih 90 dana."};
// The first group is the wording for one, the second for several, both in the usual language
// order. With 1 the English reads "expired 1 day ago", with 5 "expired 5 days ago". Two forms are
// enough for Serbian here because 2 and 5 both take "dana"; ratesGuessed below adds a third, since
// 3 takes "artikla" and 5 takes "artikala".
inline constexpr CountedText expired{{"expired %n day ago", "ka skaduar para %n dite", "istekao pre %n dan"},
                                     {"expired %n days ago", "ka skaduar para %n ditësh", "istekao pre %n dana"}};
// Zero days left has its own wording, as neither counted text around it reads naturally with 0.
inline constexpr InlineText expiresToday{"expires today", "skadon sot", "ističe danas"};
inline constexpr CountedText expiresIn{{"expires in %n day", "skadon pas %n dite", "ističe za %n dan"},
                                       {"expires in %n days", "skadon pas %n ditësh", "ističe za %n dana"}};
// Adjacent literals join into one string and only the commas separate the languages. A piece that
// continues on the next line therefore needs its closing space, or two words run together.
inline constexpr InlineText expiryHint{
    "From the purchase book, 90 days ahead. Tick a batch once the shelf is checked. Expired, damaged or falsified "
    "products are withdrawn and destroyed (Law 04/L-190, art. 15).",
    "Nga libri i blerjeve, 90 ditë përpara. Shëno lotin kur ta kesh kontrolluar raftin. Produktet e skaduara, të "
    "dëmtuara ose të falsifikuara tërhiqen dhe asgjësohen (Ligji 04/L-190, neni 15).",
    "Iz knjige nabavki, 90 dana unapred. Označi seriju kada proveriš policu. Istekli, oštećeni ili falsifikovani "
    "proizvodi se povlače i uništavaju (Zakon 04/L-190, član 15)."};
inline constexpr InlineText checkNotStored{"The tick could not be stored: ", "Shenja nuk u ruajt: ",
                                           "Oznaka nije sačuvana: "};

// The import.
inline constexpr InlineText importItems{"Import items", "Importo artikujt", "Uvezi artikle"};
// Tells the user how duplicates are recognised: by code, and by name where there is no code. A
// change to the matching has to be repeated in this wording.
inline constexpr InlineText importExplanation{
    "A table with a name column and a price, code, stock or unit column. Items already in the list (same code, or "
    "same name without code) are left as they are.",
    "Një tabelë me kolonën e emrit dhe një kolonë çmimi, kodi, stoku ose njësie. Artikujt që janë tashmë në listë "
    "(i njëjti kod, ose i njëjti emër pa kod) lihen siç janë.",
    "Tabela sa kolonom naziva i kolonom cene, šifre, zaliha ili jedinice. Artikli koji su već na listi (ista šifra, "
    "ili isti naziv bez šifre) ostaju kakvi jesu."};
// C++20 gives this word a special meaning at the start of a line, but it remains an ordinary name
// when qualified, as in texts::import.
inline constexpr InlineText import{"Import", "Importo", "Uvezi"};
// The placeholder lets a translation put the count where its grammar wants it; a language without
// the %1 would lose the number.
inline constexpr InlineText imported{"Imported: %1", "U importuan: %1", "Uvezeno: %1"};
inline constexpr InlineText alreadyThere{"already in the list: %1", "tashmë në listë: %1", "već na listi: %1"};
// Items whose VAT cell was blank or named no rate, taken for 18 %.
inline constexpr CountedText ratesGuessed{
    {"%n item without a readable VAT rate took 18 %", "%n artikull pa normë të lexueshme TVSH-je mori 18 %",
     "%n artikal bez čitljive stope PDV-a dobio je 18 %"},
    {"%n items without a readable VAT rate took 18 %", "%n artikuj pa normë të lexueshme TVSH-je morën 18 %",
     "%n artikala bez čitljive stope PDV-a dobilo je 18 %"},
    "%n artikla bez čitljive stope PDV-a dobila su 18 %"};

}  // namespace vt::items_texts
