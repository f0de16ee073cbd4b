/*
 * Holds the wording of the invoice editor as constants, one text in three languages per name. The
 * languages are told apart by position alone, so a new text must keep the order. Being inline
 * constexpr, the constants can be included in many source files and still be one object each. The
 * source must stay UTF-8, as letters such as ë and č stand directly in the literals. Limits such
 * as 1,000 € and 4 MB are plain words here and have to be changed along with the code that applies
 * them.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the invoice editor: English, Albanian, Serbian.
namespace vt::invoice_editor_texts {

// Sales and purchases have separate titles, since the languages use different nouns and not one
// noun with an addition.
inline constexpr InlineText newSale{"New invoice", "Faturë e re", "Nova faktura"};
inline constexpr InlineText newPurchase{"New purchase", "Blerje e re", "Nova nabavka"};
inline constexpr InlineText fill{"Fill from PDF or photo", "Plotëso nga PDF ose foto", "Popuni iz PDF-a ili fotografije"};
inline constexpr InlineText preview{"Preview", "Pamja", "Pregled"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText issue{"Issue", "Lësho", "Izdaj"};
inline constexpr InlineText content{"Content", "Përmbajtja", "Sadržaj"};
inline constexpr InlineText design{"Design", "Dizajni", "Dizajn"};
inline constexpr InlineText number{"Number", "Numri", "Broj"};
// Names the supplier as the giver of the number, to set it apart from the plain `number` above.
inline constexpr InlineText supplierNumber{"Supplier's invoice no.", "Nr. i faturës së furnitorit",
                                           "Broj fakture dobavljača"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
// A count of days, not a date. Without the unit in brackets the Albanian and Serbian texts would
// read the same as `dueDate`.
inline constexpr InlineText term{"Payment term (days)", "Afati i pagesës (ditë)", "Rok plaćanja (dana)"};
// The brackets name the case meant, a service from abroad, for users who do not know the tax term.
inline constexpr InlineText reverseCharge{"Reverse charge (service from abroad)",
                                          "Ngarkesë e kundërt (shërbim nga jashtë)",
                                          "Obrnuta naplata (usluga iz inostranstva)"};
inline constexpr InlineText updateCosts{"Update the items' purchase price", "Përditëso çmimin e blerjes te artikujt",
                                        "Ažuriraj nabavnu cenu artikala"};
// Describes the effect of switching `updateCosts` off, so the two texts must change together.
inline constexpr InlineText updateCostsHint{
    "Off: the items keep their previous price, e.g. for a one-off offer.",
    "E fikur: artikujt e mbajnë çmimin e mëparshëm, p.sh. për një ofertë të njëhershme.",
    "Isključeno: artikli zadržavaju prethodnu cenu, npr. za jednokratnu ponudu."};
// Both states are worded in full, because Albanian and Serbian change the first word (Me and Pa,
// Sa and Bez) where English adds "not".
inline constexpr InlineText vatDeductible{"VAT deductible", "Me të drejtë kreditimi", "Sa pravom odbitka PDV"};
inline constexpr InlineText vatNotDeductible{"VAT not deductible", "Pa të drejtë kreditimi", "Bez prava odbitka PDV"};
inline constexpr InlineText intro{"Introduction", "Hyrja", "Uvod"};
inline constexpr InlineText introHint{"A sentence above the lines, e.g. the period or the contract.",
                                      "Një fjali mbi rreshtat, p.sh. periudha ose kontrata.",
                                      "Rečenica iznad stavki, npr. period ili ugovor."};
inline constexpr InlineText lines{"Lines", "Rreshtat", "Stavke"};
inline constexpr InlineText addLine{"Add line", "Shto rresht", "Dodaj stavku"};
inline constexpr InlineText net{"Net", "Neto", "Osnovica"};
inline constexpr InlineText vat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
inline constexpr InlineText livePreview{"Live preview", "Pamja e drejtpërdrejtë", "Pregled uživo"};
inline constexpr InlineText purchaseKind{"What kind of purchase is this?", "Çfarë blerje është kjo?",
                                         "Kakva je ovo nabavka?"};
// This hint and the next two answer `purchaseKind`. They tell the kinds apart by what happens to
// the purchase: stock, expense or fixed asset.
inline constexpr InlineText kindLocalHint{"Goods for resale: goes into stock.", "Mall për shitje: hyn në stok.",
                                          "Roba za prodaju: ide na zalihe."};
inline constexpr InlineText kindExpenseHint{"A service or an expense of the year: power, rent, materials.",
                                            "Shërbim ose shpenzim i vitit: rrymë, qira, material.",
                                            "Usluga ili trošak godine: struja, zakup, materijal."};
// States the same limit as `assetNotice`; keep the two in step. The thousands separator follows
// the language, 1,000 in English and 1.000 in the others.
inline constexpr InlineText kindAssetHint{
    "A fixed asset: machinery, equipment, furniture. Under 1,000 € it becomes an expense.",
    "Mjet themelor: makineri, pajisje, mobilie. Nën 1.000 € kalon vetë te shpenzimet.",
    "Osnovno sredstvo: mašine, oprema, nameštaj. Ispod 1.000 € postaje trošak."};
inline constexpr InlineText required{"Required", "E detyrueshme", "Obavezno"};

// Saving and issuing.
inline constexpr InlineText saved{"Invoice saved", "Fatura u ruajt", "Faktura sačuvana"};
// Says that the invoice was posted, so it does not fit documents the ledger leaves out; the texts
// below are for those.
inline constexpr InlineText issued{"Invoice issued and posted", "Fatura u lëshua dhe u regjistrua",
                                   "Faktura izdata i proknjižena"};
// Issued documents the ledger does not post.
inline constexpr InlineText proformaIssued{"Pro forma issued; an offer is not posted",
                                           "Profatura u lëshua; oferta nuk regjistrohet në libra",
                                           "Profaktura izdata; ponuda se ne knjiži"};
// Not made from a shared sentence, because the pronoun follows the noun: "ajo" and "ona" here,
// "ai" and "on" in `documentIssued`.
inline constexpr InlineText deliveryNoteIssued{"Delivery note issued; it is not posted",
                                               "Fletëdërgesa u lëshua; ajo nuk regjistrohet në libra",
                                               "Otpremnica izdata; ona se ne knjiži"};
// Names no kind of document, so it fits those without a text of their own.
inline constexpr InlineText documentIssued{"Document issued; it is not posted",
                                           "Dokumenti u lëshua; ai nuk regjistrohet në libra",
                                           "Dokument izdat; on se ne knjiži"};
// Ends in a colon and a space so that the reason can follow directly. Trimming it would run the
// two together.
inline constexpr InlineText notSaved{"The invoice was not saved: ", "Fatura nuk u ruajt: ", "Faktura nije sačuvana: "};
// Tells the user that the purchase was recorded differently from the kind chosen, and what follows
// from it: no depreciation.
inline constexpr InlineText assetNotice{
    "Under 1,000 €: recorded as an expense, not as a fixed asset (no depreciation).",
    "Vlera është nën 1.000 €: u regjistrua si shpenzim, jo si mjet themelor (nuk amortizohet).",
    "Ispod 1.000 €: knjiženo kao trošak, ne kao osnovno sredstvo (bez amortizacije)."};
// The capitals are part of the text, so it needs no conversion that would have to handle letters
// such as Ë.
inline constexpr InlineText purchaseInvoice{"PURCHASE INVOICE", "FATURË BLERJEJE", "FAKTURA NABAVKE"};
inline constexpr InlineText stockTitle{"Not enough in stock", "Nuk ka stok të mjaftueshëm", "Nema dovoljno na stanju"};
// Closes with a question that `issueAnyway` answers in the same words; change both together in
// each language.
inline constexpr InlineText stockExplanation{
    "Stock comes from the purchase book: what was bought can be sold. Issue anyway?",
    "Stoku vjen nga libri i blerjeve: shitet ajo që është blerë. Ta lëshojmë gjithsesi?",
    "Zalihe dolaze iz knjige nabavki: prodaje se ono što je kupljeno. Ipak izdati?"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText issueAnyway{"Issue anyway", "Lësho gjithsesi", "Ipak izdaj"};

// Lines.
inline constexpr InlineText description{"Description", "Përshkrimi", "Opis"};
// Shortened in English and Serbian, as are `unit` and `serial` in some languages, which keeps
// these labels brief.
inline constexpr InlineText quantity{"Qty", "Sasia", "Kol."};
inline constexpr InlineText unit{"Unit", "Njësia", "Jed."};
inline constexpr InlineText unitPrice{"Unit price", "Çmimi", "Cena"};
inline constexpr InlineText discount{"Discount %", "Zbritje %", "Popust %"};
inline constexpr InlineText vatRate{"VAT rate", "Norma e TVSH-së", "Stopa PDV"};
inline constexpr InlineText account{"Account", "Llogaria", "Konto"};
inline constexpr InlineText expiry{"Expiry", "Skadon", "Rok trajanja"};
inline constexpr InlineText batch{"Batch (lot)", "Lot (seria)", "Serija (lot)"};
inline constexpr InlineText serial{"Serial no.", "Nr. serik", "Serijski br."};
inline constexpr InlineText category{"Category", "Kategoria", "Kategorija"};
// Ends in a space because a quantity follows. `outOfStock` is complete without a number.
inline constexpr InlineText inStock{"In stock: ", "Në stok: ", "Na stanju: "};
inline constexpr InlineText outOfStock{"Out of stock", "S'ka stok", "Nema na stanju"};
inline constexpr InlineText createItem{"Create item", "Krijo artikullin", "Napravi artikal"};
// Tells the user that a linked line has an effect beyond the invoice: the purchase raises the
// item's stock.
inline constexpr InlineText linkedHint{"Linked to the item list: this purchase adds to its stock.",
                                       "I lidhur me artikujt: kjo blerje i shtohet stokut.",
                                       "Povezano sa artiklima: ova nabavka povećava zalihe."};

// Document-type blocks.
inline constexpr InlineText docType{"Document type", "Lloji i dokumentit", "Vrsta dokumenta"};
inline constexpr InlineText importTitle{"Import and customs", "Importi dhe dogana", "Uvoz i carina"};
// Warns that the prices entered are not the final cost: the landed cost is spread over the lines
// on saving, so users should not add customs or transport to the prices themselves.
inline constexpr InlineText importHint{
    "Line prices are the supplier's; the landed cost is spread over them when saved.",
    "Çmimet e rreshtave janë të furnitorit; vlera kushtuese shpërndahet mbi to kur ruhet.",
    "Cene redova su dobavljačeve; nabavna vrednost se raspoređuje pri čuvanju."};
// Serbian uses another abbreviation, JCI, here and in `dudDate`, so a search for DUD alone misses
// it.
inline constexpr InlineText dudNumber{"DUD no.", "DUD nr.", "JCI br."};
inline constexpr InlineText dudDate{"DUD date", "Data e DUD", "Datum JCI"};
inline constexpr InlineText supplierInvoiceDate{"Supplier invoice date", "Data e faturës së furnitorit",
                                                "Datum fakture dobavljača"};
// An exchange rate, as the Albanian and Serbian words show; the tax rate is `vatRate`, with other
// words in those languages.
inline constexpr InlineText rate{"Rate (EUR)", "Kursi (EUR)", "Kurs (EUR)"};
// English and Serbian share the word, so the repeated text is no forgotten translation. The same
// goes for `partner`, and for `excise` in Albanian and Serbian.
inline constexpr InlineText transport{"Transport", "Transporti", "Transport"};
inline constexpr InlineText surcharge{"Customs surcharge", "Shtesa doganore", "Carinski dodatak"};
// Duty can be named as a percentage or as an amount. The label has to say which, since 10 could be
// read as either.
inline constexpr InlineText dutyPercent{"Duty %", "Dogana %", "Carina %"};
inline constexpr InlineText dutyAmount{"Duty (amount)", "Dogana (shuma)", "Carina (iznos)"};
inline constexpr InlineText excise{"Excise", "Akciza", "Akciza"};
inline constexpr InlineText afterCosts{"Costs after customs", "Shpenzimet pas doganës", "Troškovi posle carine"};
inline constexpr InlineText supplierValue{"Supplier value", "Vlera furnizuese", "Vrednost dobavljača"};
inline constexpr InlineText customsBase{"Customs base", "Baza për doganë", "Carinska osnovica"};
// Without a unit, unlike `dutyPercent` and `dutyAmount`, so it is not a substitute for those
// labels.
inline constexpr InlineText duty{"Duty", "Dogana", "Carina"};
inline constexpr InlineText landedCost{"Landed cost", "Vlera kushtuese", "Nabavna vrednost"};
inline constexpr InlineText vatAtCustoms{"VAT at customs", "TVSH në doganë", "PDV na carini"};
inline constexpr InlineText valueWithVat{"Value with VAT", "Vlera me TVSH", "Vrednost sa PDV"};
inline constexpr InlineText exportTitle{"Export shipment", "Eksporti", "Izvoz"};
// The unit is part of the label, so the value beside it can be a bare number. Net and gross here
// are weights, unrelated to `net` above.
inline constexpr InlineText netWeight{"Net weight (kg)", "Pesha neto (kg)", "Neto težina (kg)"};
inline constexpr InlineText grossWeight{"Gross weight (kg)", "Pesha bruto (kg)", "Bruto težina (kg)"};
inline constexpr InlineText packages{"Packages", "Kolitë", "Koleta"};
inline constexpr InlineText plate{"Plate", "Targa", "Tablice"};
inline constexpr InlineText container{"Container", "Kontejneri", "Kontejner"};

// Reading a document.
inline constexpr InlineText tooLarge{"The PDF is larger than 4 MB.", "PDF-ja është më e madhe se 4 MB.",
                                     "PDF je veći od 4 MB."};
// A full sentence with a space after it, so that a further sentence can follow.
inline constexpr InlineText readFailed{"The PDF could not be read. ", "PDF-ja nuk u lexua dot. ",
                                       "PDF nije mogao da se pročita. "};
inline constexpr InlineText nothingRecognised{"No invoice was recognised in this file.",
                                              "Në këtë skedar nuk u njoh asnjë faturë.",
                                              "U ovoj datoteci nije prepoznata nijedna faktura."};
// Asks for a check before issuing, because values read from a document may be wrong.
inline constexpr InlineText filled{"Filled from the PDF. Check the fields before you issue.",
                                   "U plotësua nga PDF-ja. Kontrolloji fushat para se ta lëshosh.",
                                   "Popunjeno iz PDF-a. Proveri polja pre izdavanja."};
// The space at the end leaves room for the invoice's number.
inline constexpr InlineText asPerInvoice{"As per invoice ", "Sipas faturës ", "Prema fakturi "};
inline constexpr InlineText reviewTitle{"Read from the PDF", "Lexuar nga PDF-ja", "Pročitano iz PDF-a"};
inline constexpr InlineText partner{"Partner", "Partneri", "Partner"};
// Announces that a partner will be created, so the user learns of it before accepting the values.
inline constexpr InlineText newPartner{"New · will be created", "I ri · do të krijohet", "Novi · biće kreiran"};
inline constexpr InlineText noPartner{"No partner found on the document", "Në dokument nuk u gjet partneri",
                                      "Partner nije pronađen u dokumentu"};
// A date, where `term` is a number of days.
inline constexpr InlineText dueDate{"Due date", "Afati i pagesës", "Rok plaćanja"};
inline constexpr InlineText fillForm{"Fill the form", "Plotëso formularin", "Popuni obrazac"};
// Neighbouring literals join into one string, so a part that continues needs its space before the
// closing quote, and the commas alone separate the languages. A lost comma would run two languages
// together. The text also warns that the current lines are replaced, which must stay clear in each
// language.
inline constexpr InlineText reviewExplanation{
    "The form is filled with these values and the current lines are replaced. Check everything against the "
    "document before you save.",
    "Formulari mbushet me këto vlera dhe rreshtat e tanishëm zëvendësohen. Kontrolloje gjithçka me dokumentin para "
    "se ta ruash.",
    "Obrazac se popunjava ovim vrednostima i trenutne stavke se zamenjuju. Proveri sve prema dokumentu pre "
    "čuvanja."};

}  // namespace vt::invoice_editor_texts
