/*
 * Holds the wording of the invoice detail screen and of its mail dialog as compile-time constants;
 * callers pick the language with in(l10n). Some entries are whole captions, others are fragments
 * that a caller joins to a number or a name, so their spaces at the start or end belong to the
 * text. The mail dialog reaches its texts through an alias for the nested mail namespace. Such a
 * qualified name is not looked up in the outer namespace, so a text the dialog needs under that
 * alias has to stand in mail, even when the same words exist outside.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the invoice detail screen: English, Albanian, Serbian.
namespace vt::invoice_detail_texts {

inline constexpr InlineText notFound{"The address may have changed.", "Adresa mund të ketë ndryshuar.",
                                     "Adresa je možda promenjena."};
// Ends in a space in all three languages, so that what is appended reads as a separate word; a
// trimmed translation would run the two together.
inline constexpr InlineText invoicedAs{"Invoiced as ", "Faturuar si ", "Fakturisano kao "};
inline constexpr InlineText fromDeliveryNote{"From delivery note ", "Nga fletëdërgesa ", "Iz otpremnice "};
inline constexpr InlineText dueDate{"Due date", "Afati i pagesës", "Rok plaćanja"};
inline constexpr InlineText returnSaved{"Return saved: ", "Kthimi u ruajt: ", "Povraćaj sačuvan: "};
// Starts in lower case in all three languages, unlike returnSaved, so it reads as the continuation
// of a sentence.
inline constexpr InlineText couponFailed{"fiscal coupon not issued: ", "kuponi fiskal nuk u lëshua: ",
                                         "fiskalni račun nije izdat: "};
inline constexpr InlineText returnOf{"Return of ", "Kthim i ", "Povraćaj za "};
inline constexpr InlineText issue{"Issue", "Lësho", "Izdaj"};
inline constexpr InlineText recordPayment{"Record payment", "Regjistro pagesën", "Evidentiraj uplatu"};
// Money given back on a credit note or return.
inline constexpr InlineText recordRefund{"Record refund", "Regjistro kthimin e parave", "Evidentiraj povraćaj"};
inline constexpr InlineText refundRecorded{"Refund recorded", "Kthimi i parave u regjistrua", "Povraćaj evidentiran"};
// The wording rules out zero itself, so a check that shows it has to refuse 0 as well as negative
// amounts.
inline constexpr InlineText amountAboveZero{"Enter an amount above zero.", "Shkruaj një shumë mbi zero.",
                                            "Unesi iznos veći od nule."};
inline constexpr InlineText creditSettlement{"Credit note", "Notë krediti", "Knjižno odobrenje"};
inline constexpr InlineText offsetSettlement{"Offset", "Kompensim", "Kompenzacija"};
inline constexpr InlineText makeInvoice{"Make invoice", "Kthe në faturë", "Pretvori u fakturu"};
inline constexpr InlineText goodsReturn{"Return", "Kthim", "Povraćaj"};
inline constexpr InlineText pdf{"PDF", "PDF", "PDF"};
inline constexpr InlineText sendByEmail{"Send by email", "Dërgo me email", "Pošalji e-poštom"};
inline constexpr InlineText fiscalCoupon{"Issue fiscal coupon", "Lësho kupon fiskal", "Izdaj fiskalni račun"};
inline constexpr InlineText edit{"Edit", "Ndrysho", "Izmeni"};
// Not interchangeable with the plain cancel below: Serbian has a different verb for each, while
// English and Albanian use the same one.
inline constexpr InlineText cancelInvoice{"Cancel invoice", "Anulo faturën", "Storniraj fakturu"};
inline constexpr InlineText remove{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText viewAsInvoice{"View as invoice", "Shiko si faturë", "Prikaži kao fakturu"};
inline constexpr InlineText viewAsCoupon{"View as coupon", "Shiko si kupon", "Prikaži kao račun"};
inline constexpr InlineText columnDescription{"Description", "Përshkrimi", "Opis"};
inline constexpr InlineText columnQuantity{"Qty", "Sasia", "Kol."};
inline constexpr InlineText columnPrice{"Unit price", "Çmimi", "Cena"};
inline constexpr InlineText columnVat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText net{"Net", "Neto", "Osnovica"};
// Holds the same words as columnVat but is a separate constant, so a change to one leaves the
// other as it was.
inline constexpr InlineText vatWord{"VAT", "TVSH", "PDV"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText paid{"Paid", "Paguar", "Plaćeno"};
inline constexpr InlineText outstanding{"Outstanding", "Mbetur", "Preostalo"};
inline constexpr InlineText cash{"Cash", "Arka", "Gotovina"};
inline constexpr InlineText bank{"Bank", "Banka", "Banka"};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
inline constexpr InlineText amount{"Amount", "Shuma", "Iznos"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
inline constexpr InlineText paidVia{"Paid via", "Paguar përmes", "Plaćeno preko"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText paymentRecorded{"Payment recorded", "Pagesa u regjistrua", "Uplata evidentirana"};
// issueRefusal appends the short items, joined by commas, as in "Not enough in stock: Bolt (5 /
// 3), Nut (10 / 0)".
inline constexpr InlineText notEnoughStock{
    "Not enough in stock: ", "Nuk ka mjaftueshëm në stok: ", "Nema dovoljno na zalihama: "};

}  // namespace vt::invoice_detail_texts

// Sending an invoice by e-mail.
namespace vt::invoice_detail_texts::mail {
inline constexpr InlineText title{"Send by email", "Dërgo me email", "Pošalji e-poštom"};
inline constexpr InlineText to{"To", "Për", "Za"};
inline constexpr InlineText subject{"Subject", "Subjekti", "Naslov"};
inline constexpr InlineText message{"Message", "Mesazhi", "Poruka"};
inline constexpr InlineText openMailApp{"Open in mail app", "Hap në aplikacionin e emailit",
                                        "Otvori u aplikaciji za poštu"};
// Repeats the outer cancel, which texts::cancel in the dialog would not find.
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText send{"Send", "Dërgo", "Pošalji"};
// Shown after the send call has ended without an error, when the dialog itself is already closed.
inline constexpr InlineText sent{"Email sent with the PDF attached.", "Emaili u dërgua me PDF-në bashkangjitur.",
                                 "E-pošta poslata sa PDF-om u prilogu."};
// %1: the mail's size in MB.
inline constexpr InlineText tooLarge{
    "The invoice is too large to send by email (%1 MB; at most 10 MB). Make the logo, stamp or signature smaller in "
    "the company's settings, then send again.",
    "Fatura është shumë e madhe për t'u dërguar me email (%1 MB; më së shumti 10 MB). Zvogëloni logon, vulën ose "
    "nënshkrimin te cilësimet e kompanisë dhe dërgojeni sërish.",
    "Faktura je prevelika za slanje e-poštom (%1 MB; najviše 10 MB). Smanjite logo, pečat ili potpis u "
    "podešavanjima firme, pa pošaljite ponovo."};
// invoiceMailDraft adds the bank name, ", IBAN ", the number and a full stop, and leaves the whole
// sentence out for a company with no IBAN.
inline constexpr InlineText paymentTo{"Payment to ", "Pagesa në ", "Uplata na "};
// Joined with subjectFrom into the mail's subject: number 12 of a company called Example gives
// "Invoice 12 from Example".
inline constexpr InlineText subjectStart{"Invoice ", "Fatura ", "Faktura "};
// Stands between two values, hence the space on both sides.
inline constexpr InlineText subjectFrom{" from ", " nga ", " od "};
}  // namespace vt::invoice_detail_texts::mail
