#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the VAT return: English, Albanian, Serbian.
namespace vt::vat_texts {

inline constexpr InlineText vat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText vatTab{"VAT", "Formulari i TVSH", "PDV obrazac"};

inline constexpr InlineText title{"VAT return", "Deklarata e TVSH-së", "PDV prijava"};
inline constexpr InlineText subtitle{"Form TV, due by the 20th of the following month. Books for EDI.",
                                     "Formulari TV, afati deri më 20 të muajit pasues. Librat për EDI.",
                                     "Obrazac TV, rok do 20. narednog meseca. Knjige za EDI."};
inline constexpr InlineText outputVat{"Output VAT (sales)", "TVSH e mbledhur (shitje)", "Izlazni PDV (prodaja)"};
inline constexpr InlineText inputVat{"Input VAT (purchases)", "TVSH e zbritshme (blerje)", "Ulazni PDV (nabavke)"};
inline constexpr InlineText payable{"VAT payable", "TVSH për pagesë", "PDV za uplatu"};
inline constexpr InlineText credit{"VAT credit carried forward", "Kredi TVSH-je e bartur", "PDV kredit za prenos"};
inline constexpr InlineText salesBook{"Sales book", "Libri i shitjes", "Knjiga prodaje"};
inline constexpr InlineText purchaseBook{"Purchase book", "Libri i blerjes", "Knjiga nabavke"};
inline constexpr InlineText net{"Net", "Neto", "Osnovica"};
inline constexpr InlineText vatWord{"VAT", "TVSH", "PDV"};
inline constexpr InlineText at18{"at 18 %", "me 18 %", "po 18 %"};
inline constexpr InlineText at8{"at 8 %", "me 8 %", "po 8 %"};
inline constexpr InlineText exempt{"Exempt / 0 %", "Të liruara / 0 %", "Oslobođeno / 0 %"};
inline constexpr InlineText reverseCharge{"Reverse charge (service from abroad)",
                                          "Ngarkesë e kundërt (shërbim nga jashtë)",
                                          "Obrnuta naplata (usluga iz inostranstva)"};
inline constexpr InlineText atkNote{
    "In the ATK layout: upload the file in EDI as it is. Check the NUI column where it is empty or shows a code.",
    "Në formatin e ATK-së: ngarkoje skedarin në EDI ashtu siç është. Kontrollo kolonën e NUI-së ku është bosh ose ka "
    "një kod.",
    "U formatu PAK-a: otpremi datoteku u EDI kakva jeste. Proveri kolonu NUI gde je prazna ili sadrži šifru."};
inline constexpr InlineText excelForEdi{"Excel for EDI (ATK)", "Excel për EDI (ATK)", "Excel za EDI (PAK)"};
inline constexpr InlineText exportCsv{"Export CSV", "Eksporto CSV", "Izvezi CSV"};
inline constexpr InlineText noInvoices{"No invoices yet", "Ende asnjë faturë", "Još nema faktura"};

inline constexpr InlineText notRegistered{"This company is not registered for VAT.",
                                          "Kjo kompani nuk është e regjistruar në TVSH.",
                                          "Ova firma nije u sistemu PDV-a."};
inline constexpr InlineText turnover{"Turnover this year", "Qarkullimi këtë vit", "Promet ove godine"};
inline constexpr InlineText aboveThreshold{"Above €30,000: VAT registration is mandatory.",
                                           "Mbi 30.000 €: regjistrimi në TVSH është i detyrueshëm.",
                                           "Preko 30.000 €: registracija za PDV je obavezna."};
inline constexpr InlineText quarterlyBooks{"Quarterly books for ATK", "Librat tremujorë për ATK",
                                           "Kvartalne knjige za PAK"};
inline constexpr InlineText quarterlyNote{
    "Companies outside VAT file the purchase book and the sales book every quarter, by the 15th of the following "
    "month. The files below are in the ATK layout, ready for EDI.",
    "Kompanitë pa TVSH e deklarojnë librin e blerjes dhe librin e shitjes çdo tremujor, deri më 15 të muajit pasues. "
    "Skedarët më poshtë janë në formatin e ATK-së, gati për EDI.",
    "Firme van PDV-a prijavljuju knjigu nabavke i knjigu prodaje svakog kvartala, do 15. u narednom mesecu. Datoteke "
    "ispod su u formatu PAK-a, spremne za EDI."};
inline constexpr InlineText quarter{"Quarter", "Tremujori", "Kvartal"};

}  // namespace vt::vat_texts
