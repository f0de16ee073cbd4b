/*
 * Holds the wording of the invoice lists as compile-time constants, so the widgets carry no
 * literal text of their own. Code picks an entry and asks it for the current language with in(),
 * as the column filter bar does for its captions. Some entries are whole labels, others are
 * fragments that the caller joins, so their blanks and letter case matter. The journal's columns
 * sit in a nested namespace, where short names such as title and total cannot clash with the
 * list's.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The texts of the invoice lists, rows, status pills, the summary-invoice
// dialog and the sales journal view: English, Albanian, Serbian.
namespace vt::invoice_list_texts {

inline constexpr InlineText salesTitle{"Sales invoices", "Faturat e shitjes", "Izlazne fakture"};
inline constexpr InlineText purchasesTitle{"Purchases", "Blerjet", "Nabavke"};
inline constexpr InlineText outstanding{"Outstanding", "Mbetur", "Preostalo"};
inline constexpr InlineText summaryButton{"Summary invoice", "Faturë përmbledhëse", "Zbirna faktura"};
inline constexpr InlineText newSale{"New invoice", "Faturë e re", "Nova faktura"};
inline constexpr InlineText newPurchase{"New purchase", "Blerje e re", "Nova nabavka"};
inline constexpr InlineText listSegment{"List", "Lista", "Lista"};
inline constexpr InlineText journalSegment{"Sales journal", "Ditari i shitjeve", "Dnevnik prodaje"};
inline constexpr InlineText search{"Search", "Kërko", "Pretraži"};
// Besides its use as a general word, this is the first item of the partner filter, the one that
// sets no partner.
inline constexpr InlineText all{"All", "Të gjitha", "Sve"};
// The chips name a group of invoices, so the Albanian and Serbian words are plural. The pills
// further down describe a single invoice and need their own entries even where the English is the
// same: Paid is Plaćene on the chip and Plaćena on the pill.
inline constexpr InlineText chipOpen{"Open", "Të hapura", "Otvorene"};
inline constexpr InlineText chipOverdue{"Overdue", "Të vonuara", "U kašnjenju"};
inline constexpr InlineText chipPaid{"Paid", "Të paguara", "Plaćene"};
inline constexpr InlineText chipDrafts{"Drafts", "Draftet", "Nacrti"};
inline constexpr InlineText columnFilters{"Column filters", "Filtrat sipas kolonave", "Filteri po kolonama"};
inline constexpr InlineText numberField{"Invoice no.", "Nr. i faturës", "Br. fakture"};
// The partner filter's caption is this one on a list of sales and the supplier's on a list of
// purchases.
inline constexpr InlineText customerField{"Customer", "Blerësi", "Kupac"};
inline constexpr InlineText supplierField{"Supplier", "Furnitori", "Dobavljač"};
// The column filter captions are put together from this word or the amount word, a dot, and the
// lower-cased from or to word, which gives "Date · from" or "Datum · od". A changed wording must
// still read well in that form.
inline constexpr InlineText dateWord{"Date", "Data", "Datum"};
inline constexpr InlineText amountWord{"Amount", "Shuma", "Iznos"};
inline constexpr InlineText fromWord{"From", "Nga", "Od"};
inline constexpr InlineText toWord{"To", "Deri", "Do"};
inline constexpr InlineText enteredBy{"Entered by", "Krijuar nga", "Uneo"};
inline constexpr InlineText clear{"Clear", "Pastro", "Obriši"};
inline constexpr InlineText emptyTitle{"No invoices yet", "Ende asnjë faturë", "Još nema faktura"};
inline constexpr InlineText emptyMessage{"Create the first invoice for this company.",
                                         "Krijo faturën e parë për këtë kompani.",
                                         "Napravi prvu fakturu za ovu firmu."};

// The row and the status pill.
inline constexpr InlineText dueDate{"Due date", "Afati i pagesës", "Rok plaćanja"};
inline constexpr InlineText vatNotDeductible{"VAT not deductible", "Pa të drejtë kreditimi", "Bez prava odbitka PDV"};
// Singular forms, as each pill speaks of one invoice.
inline constexpr InlineText pillOverdue{"Overdue", "Vonuar", "Kašnjenje"};
inline constexpr InlineText pillDraft{"Draft", "Draft", "Nacrt"};
inline constexpr InlineText pillIssued{"Issued", "Lëshuar", "Izdata"};
inline constexpr InlineText pillPartlyPaid{"Partly paid", "Pjesërisht paguar", "Delimično plaćena"};
inline constexpr InlineText pillPaid{"Paid", "Paguar", "Plaćena"};
inline constexpr InlineText pillCancelled{"Cancelled", "Anuluar", "Stornirana"};

// The sales journal view.
inline constexpr InlineText exportExcel{"Export to Excel", "Eksporto në Excel", "Izvezi u Excel"};

// The summary-invoice dialog.
inline constexpr InlineText summaryExplanation{"One invoice for a customer from the fiscal coupons of a period.",
                                               "Një faturë për blerësin nga kuponët fiskalë të periudhës.",
                                               "Jedna faktura za kupca iz fiskalnih računa perioda."};
inline constexpr InlineText noCandidates{"No fiscal coupons without an invoice for this customer in the period.",
                                         "Nuk ka kuponë fiskalë pa faturë për këtë blerës në periudhë.",
                                         "Nema fiskalnih računa bez fakture za ovog kupca u periodu."};
// The first group is the singular and the second the plural, with %n standing for the number. Two
// groups are enough for Serbian here because računa is right after both 2 and 5. The closing dot
// and blank belong to the text, which is meant to be followed by more on the same line.
inline constexpr CountedText candidates{{"%n coupon · ", "%n kupon · ", "%n račun · "},
                                        {"%n coupons · ", "%n kuponë · ", "%n računa · "}};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText createInvoice{"Create invoice", "Krijo faturën", "Napravi fakturu"};
// The two halves enclose a text set between them. The blank at the end of this one and at the
// start of the next keep the words apart, so neither may be trimmed.
inline constexpr InlineText summaryDoneBefore{"Summary invoice ", "Fatura përmbledhëse ", "Zbirna faktura "};
inline constexpr InlineText summaryDoneAfter{" created", " u krijua", " je napravljena"};

}  // namespace vt::invoice_list_texts

namespace vt::invoice_list_texts::journal {
// The title repeats the wording of journalSegment in all three languages; a change to one calls
// for the same change to the other.
inline constexpr InlineText title{"Sales journal", "Ditari i shitjeve", "Dnevnik prodaje"};
inline constexpr InlineText day{"Date", "Data", "Datum"};
inline constexpr InlineText count{"Documents", "Dokumente", "Dokumenti"};
inline constexpr InlineText net{"Net", "Neto", "Osnovica"};
inline constexpr InlineText vat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText cash{"Cash", "Arka", "Gotovina"};
inline constexpr InlineText bank{"Bank", "Banka", "Banka"};
inline constexpr InlineText unpaid{"Unpaid", "Pa paguar", "Neplaćeno"};
}  // namespace vt::invoice_list_texts::journal
