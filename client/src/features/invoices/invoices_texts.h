/*
 * Holds the wording of the invoice pages and of the printed invoice as compile-time constants in
 * three languages. The texts directly in the namespace are for the interface; those in the nested
 * sheet namespace are for paper, where sheet::in picks the language from an argument. Several
 * constants share their words in one language and differ in another, so equal English is no reason
 * to merge them.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the invoices: English, Albanian, Serbian.
namespace vt::invoices_texts {

// The three strings are given by position, English, Albanian, Serbian; a swapped pair still
// compiles and shows up only as the wrong language.
inline constexpr InlineText salesInvoices{"Sales invoices", "Faturat e shitjes", "Izlazne fakture"};
inline constexpr InlineText purchases{"Purchases", "Blerjet", "Nabavke"};
// English repeats the menu text above, but Albanian has "Blerje malli" against "Blerjet" and
// Serbian "Nabavka robe" against "Nabavke", so the tab needs its own constant.
inline constexpr InlineText purchasesTab{"Purchases", "Blerje malli", "Nabavka robe"};
// The tab is shorter than the menu entry in Albanian and Serbian, "Shitjet" and "Prodaja"; only
// the English is the same.
inline constexpr InlineText salesInvoicesTab{"Sales invoices", "Shitjet", "Prodaja"};
// Issuing a document without a line that carries an amount (the editor and
// the detail page refuse it alike).
inline constexpr InlineText nothingToIssue{"Add at least one line with an amount before issuing.",
                                           "Shto të paktën një rresht me shumë para se ta lëshosh.",
                                           "Dodajte bar jednu stavku sa iznosom pre izdavanja."};
// The invoice reader's monthly quota, spent (the editor, the import hub and
// the photo tool say it alike).
inline constexpr CountedText readQuota{
    {"This month's %n document read is used up. The quota renews on the 1st.",
     "%n leximi i dokumenteve për këtë muaj është shpenzuar. Kuota rifillon më 1.",
     "Ovomesečno %n čitanje dokumenata je potrošeno. Kvota se obnavlja 1. u mesecu."},
    {"This month's %n document reads are used up. The quota renews on the 1st.",
     "%n leximet e dokumenteve për këtë muaj janë shpenzuar. Kuota rifillon më 1.",
     "Ovomesečnih %n čitanja dokumenata je potrošeno. Kvota se obnavlja 1. u mesecu."},
    "Ovomesečna %n čitanja dokumenata su potrošena. Kvota se obnavlja 1. u mesecu."};
// A payment asked for on a document the ledger does not post.
inline constexpr InlineText paymentNeedsPostedDocument{
    "A payment is recorded only on an issued invoice: pro-formas, delivery notes, summary invoices, drafts and "
    "cancelled documents are not in the books.",
    "Pagesa regjistrohet vetëm në një faturë të lëshuar: pro-faturat, fletëdërgesat, faturat përmbledhëse, draftet "
    "dhe dokumentet e anuluara nuk janë në libra.",
    "Uplata se evidentira samo na izdatoj fakturi: profakture, otpremnice, zbirne fakture, nacrti i otkazani "
    "dokumenti nisu u knjigama."};

// What the printed invoice says; a printed document carries its language
// itself rather than an AppL10n.
namespace sheet {
// Chooses by the language passed in, so a sheet can be printed in a language other than that of
// the interface. The strings hold letters such as "ë" and "č" and are decoded as UTF-8; reading
// them as Latin-1 would garble those letters.
inline QString in(const InlineText& text, AppLanguage language) {
  switch (language) {
    case AppLanguage::sr:
      return QString::fromUtf8(text.sr);
    case AppLanguage::sq:
      return QString::fromUtf8(text.sq);
    // English leaves the switch for the return below it, which also catches a value outside the
    // three named ones. With no default label, the compiler can warn when a language is added to
    // the enum and not handled here.
    case AppLanguage::en:
      break;
  }
  return QString::fromUtf8(text.en);
}
// The four titles are written in capitals in each language, so a new one has to be typed that way
// too.
inline constexpr InlineText titleProforma{"PRO-FORMA / OFFER", "PRO-FATURË / OFERTË", "PROFAKTURA / PONUDA"};
inline constexpr InlineText titleOrder{"ORDER", "POROSI", "PORUDŽBINA"};
inline constexpr InlineText titleSale{"INVOICE", "FATURË", "FAKTURA"};
inline constexpr InlineText titlePurchase{"PURCHASE INVOICE", "FATURË BLERJEJE", "FAKTURA NABAVKE"};
inline constexpr InlineText columnNumber{"No.", "Nr.", "Br."};
inline constexpr InlineText columnDescription{"Description", "Përshkrimi", "Opis"};
inline constexpr InlineText columnQuantity{"Qty", "Sasia", "Kol."};
inline constexpr InlineText columnUnit{"Unit", "Njësia", "Jed."};
inline constexpr InlineText columnPrice{"Unit price", "Çmimi", "Cena"};
inline constexpr InlineText columnDiscount{"Rabat %", "Rabati %", "Rabat %"};
inline constexpr InlineText columnVat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText columnTotal{"Total", "Totali", "Ukupno"};
inline constexpr InlineText supplierValue{"Supplier value", "Vlera furnizuese", "Vrednost dobavljača"};
inline constexpr InlineText landedCost{"Landed cost", "Vlera kushtuese", "Nabavna vrednost"};
inline constexpr InlineText beforeDiscount{"Before discount", "Para zbritjes", "Pre popusta"};
// Albanian has "zbritja" here and "rabati" in the column heading above, so the discount of the
// totals and the discount of a line are worded apart.
inline constexpr InlineText discount{"Discount", "Zbritja", "Popust"};
inline constexpr InlineText net{"Net", "Neto", "Osnovica"};
// The same words as the column heading, kept apart so that the heading and the word in the totals
// can change separately.
inline constexpr InlineText vatWord{"VAT", "TVSH", "PDV"};
// Not the same as columnTotal: Albanian has "Gjithsej" here and "Totali" over the column.
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText paid{"Paid", "Paguar", "Plaćeno"};
inline constexpr InlineText outstanding{"Outstanding", "Mbetur", "Preostalo"};
inline constexpr InlineText supplierNumber{"Supplier's invoice no.", "Nr. i faturës së furnitorit",
                                           "Broj fakture dobavljača"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText dueDate{"Due date", "Afati i pagesës", "Rok plaćanja"};
inline constexpr InlineText personalId{"ID number", "Nr. personal", "Lični broj"};
inline constexpr InlineText licence{"Licence no.", "Nr. i lejes", "Br. dozvole"};
// The abbreviation itself changes with the language, DUD in English and Albanian and JCI in
// Serbian; the date below follows the same pattern.
inline constexpr InlineText dudNumber{"DUD no.", "DUD nr.", "JCI br."};
inline constexpr InlineText dudDate{"DUD date", "Data e DUD", "Datum JCI"};
// The currency is part of the caption, as the kilograms are in the two weights below, so the
// figure beside it has to be in that unit already.
inline constexpr InlineText rate{"Rate (EUR)", "Kursi (EUR)", "Kurs (EUR)"};
inline constexpr InlineText netWeight{"Net weight (kg)", "Pesha neto (kg)", "Neto težina (kg)"};
inline constexpr InlineText grossWeight{"Gross weight (kg)", "Pesha bruto (kg)", "Bruto težina (kg)"};
inline constexpr InlineText packages{"Packages", "Kolitë", "Koleta"};
inline constexpr InlineText plate{"Plate", "Targa", "Tablice"};
inline constexpr InlineText container{"Container", "Kontejneri", "Kontejner"};
inline constexpr InlineText period{"Period", "Periudha", "Period"};
inline constexpr InlineText noteNoVat{"The issuer is not registered for VAT.", "Lëshuesi nuk është i regjistruar në TVSH.",
                                      "Izdavalac nije registrovan za PDV."};
inline constexpr InlineText noteReverseCharge{"Reverse charge: VAT accounted for by the recipient.",
                                              "Ngarkesë e kundërt: TVSH-në e llogarit marrësi.",
                                              "Obrnuta naplata: PDV obračunava primalac."};
// The law, the article and the 0 % are written out in all three languages; a change of any of them
// has to be made three times.
inline constexpr InlineText noteExport{"Export: VAT 0 % under Law 05/L-037 art. 31.",
                                       "Eksport: TVSH 0 % sipas Ligjit 05/L-037, neni 31.",
                                       "Izvoz: PDV 0 % po Zakonu 05/L-037, član 31."};
inline constexpr InlineText coupon{"Fiscal coupon", "Kupon fiskal", "Fiskalni račun"};
inline constexpr InlineText transaction{"ATK transaction", "Transaksioni ATK", "ATK transakcija"};
inline constexpr InlineText signIssuer{"Issuer", "Faturuesi", "Izdavalac"};
// English spells the word out and keeps the Albanian abbreviation in brackets; the other two have
// the abbreviation alone.
inline constexpr InlineText signStamp{"Stamp (V.v.)", "V.v.", "M.P."};
inline constexpr InlineText signReceiver{"Received by", "Pranuesi i faturës", "Primalac fakture"};
// The layout's own words.
inline constexpr InlineText recipientCaption{"Billed to", "Blerësi", "Kupac"};
// Caption of the table by rate; the four heads below name its columns.
inline constexpr InlineText vatByRateCaption{"VAT by rate", "TVSH sipas normave", "PDV po stopama"};
// The rate column and the VAT amount column carry the same word in all three languages, so on
// paper only their place and their figures tell them apart.
inline constexpr InlineText headRate{"VAT", "TVSH", "PDV"};
// Serbian has the same word here as for net above, while English and Albanian have different ones.
inline constexpr InlineText headBase{"Base", "Baza", "Osnovica"};
inline constexpr InlineText headVat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText headWithVat{"With VAT", "Me TVSH", "Sa PDV"};
// Only the word is translated; the page number has to be added where the sheet is laid out.
inline constexpr InlineText pageWord{"Page", "Faqe", "Strana"};
}  // namespace sheet

}  // namespace vt::invoices_texts
