/*
 * Holds the wording of one page as compile-time constants, so a text costs nothing to set up and
 * is picked by language only when the page asks for it. Plain texts are read with the current
 * language, and counted ones also take a number that fills %n. Longer lines are put together by
 * the page from these pieces, with a month, a time or a count between them, so the spaces and
 * colons at the edges of a piece are part of its wording. Every entry keeps the same language
 * order, since the position alone tells the languages apart.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the dashboard: English, Albanian, Serbian. A text
// ending in a space or starting with one joins a value.
namespace vt::home_texts {

inline constexpr InlineText dashboard{"Dashboard", "Paneli", "Panel"};
inline constexpr InlineText overview{"Overview", "Përmbledhja", "Pregled"};

// Title and message of the state shown while there is no company; the button under them takes
// addCompany.
inline constexpr InlineText noCompany{"No company yet", "Ende asnjë kompani", "Još nema firme"};
inline constexpr InlineText addFirstCompany{"Add the first company you keep the books for.",
                                            "Shto kompaninë e parë që i mban librat.",
                                            "Dodaj prvu firmu čije knjige vodiš."};
inline constexpr InlineText addCompany{"Add company", "Shto kompani", "Dodaj firmu"};
inline constexpr InlineText today{"Today", "Sot", "Danas"};
inline constexpr InlineText todayHint{"What needs doing today and this week", "Çka duhet bërë sot dhe këtë javë",
                                      "Šta treba uraditi danas i ove nedelje"};
// A problem count follows directly, so 3 gives "The book check found 3 problems". Without the
// final space the number would stick to the verb.
inline constexpr InlineText checkFoundPrefix{"The book check found ", "Kontrolli i librave gjeti ",
                                             "Provera knjiga našla je "};
// The first group is for one, the second for several. Serbian says "problema" for 2 as well as for
// 5, so no extra form is given.
inline constexpr CountedText problems{{"%n problem", "%n problem", "%n problem"},
                                      {"%n problems", "%n probleme", "%n problema"}};
inline constexpr InlineText checkFoundNothing{"The book check found nothing", "Kontrolli i librave nuk gjeti asgjë",
                                              "Provera knjiga nije našla ništa"};
// The last string is a further Serbian form, for counts such as 2: "2 greške", but "5 grešaka".
// Give one wherever those two counts read differently.
inline constexpr CountedText errors{{"%n error", "%n gabim", "%n greška"}, {"%n errors", "%n gabime", "%n grešaka"},
                                    "%n greške"};
inline constexpr CountedText warnings{{"%n warning", "%n paralajmërim", "%n upozorenje"},
                                      {"%n warnings", "%n paralajmërime", "%n upozorenja"}};
inline constexpr InlineText openCheck{"Open the check", "Hap kontrollin", "Otvori proveru"};
// The month comes next, then submitted or notYet, which bring their own colon: "VAT return for ",
// the month, ": not yet".
inline constexpr InlineText vatReturnFor{"VAT return for ", "Deklarata e TVSH-së për ", "PDV prijava za "};
inline constexpr InlineText notYet{": not yet", ": ende jo", ": još nije"};
inline constexpr InlineText submitted{": submitted", ": e dorëzuar", ": predata"};
inline constexpr InlineText vatDue{"VAT due", "TVSH për pagesë", "PDV za uplatu"};
inline constexpr InlineText vat{"VAT", "TVSH", "PDV"};
// Each form ends where the time of the last coupon is added: a count of 2 and 14:05 give "2 fiscal
// coupons today · last at 14:05". A translation must therefore keep the time at the end.
inline constexpr CountedText couponsToday{
    {"%n fiscal coupon today · last at ", "%n kupon fiskal sot · i fundit në ",
     "%n fiskalni račun danas · poslednji u "},
    {"%n fiscal coupons today · last at ", "%n kuponë fiskalë sot · i fundit në ",
     "%n fiskalnih računa danas · poslednji u "},
    "%n fiskalna računa danas · poslednji u "};
// Takes the place of the counted text at zero, when there is no last time to add.
inline constexpr InlineText noCouponToday{"No fiscal coupon today", "Asnjë kupon fiskal sot",
                                          "Nema fiskalnog računa danas"};
inline constexpr CountedText sefTills{{"%n SEF till", "%n arkë SEF", "%n SEF kasa"},
                                      {"%n SEF tills", "%n arka SEF", "%n SEF kasa"}, "%n SEF kase"};
// Used for counts other than zero; a deadline with no days left takes dueToday. Albanian has the
// same wording in both groups, yet both must be filled.
inline constexpr CountedText daysLeft{{"%n day left", "%n ditë", "%n dan"}, {"%n days left", "%n ditë", "%n dana"}};
inline constexpr InlineText dueToday{"Due today", "Sot", "Danas"};

inline constexpr InlineText quickActions{"Quick actions", "Veprime të shpejta", "Brze radnje"};
inline constexpr InlineText newInvoice{"New invoice", "Faturë e re", "Nova faktura"};
inline constexpr InlineText newPurchase{"New purchase", "Blerje e re", "Nova nabavka"};
inline constexpr InlineText newItem{"New item", "Artikull i ri", "Novi artikal"};
inline constexpr InlineText bankTransaction{"Bank transaction", "Transaksion bankar", "Bankovna transakcija"};
inline constexpr InlineText newCustomer{"New customer", "Klient i ri", "Novi klijent"};
// Serves both as the title of a key figure and as a legend of the chart, as expenses does, so a
// change of wording shows in both places.
inline constexpr InlineText revenue{"Revenue", "Të ardhurat", "Prihodi"};
inline constexpr InlineText salesInvoices{"Sales invoices", "Faturat e shitjes", "Izlazne fakture"};
inline constexpr InlineText expenses{"Expenses", "Shpenzimet", "Rashodi"};
inline constexpr InlineText purchases{"Purchases", "Blerjet", "Nabavke"};
inline constexpr InlineText result{"Result", "Rezultati", "Rezultat"};
inline constexpr InlineText openReceivables{"Open receivables", "Për arkëtim", "Potraživanja"};
// Shown under the receivables once at least one sale is overdue; otherwise salesInvoicesCount
// stands there.
inline constexpr CountedText overdue{{"%n overdue", "%n e vonuar", "%n u kašnjenju"},
                                     {"%n overdue", "%n të vonuara", "%n u kašnjenju"}};
inline constexpr CountedText salesInvoicesCount{{"%n sales invoice", "%n faturë shitjeje", "%n izlazna faktura"},
                                                {"%n sales invoices", "%n fatura shitjeje", "%n izlaznih faktura"},
                                                "%n izlazne fakture"};
inline constexpr CountedText purchasesCount{{"%n purchase", "%n blerje", "%n nabavka"},
                                            {"%n purchases", "%n blerje", "%n nabavki"}, "%n nabavke"};
inline constexpr InlineText openPayables{"Open payables", "Për pagesë", "Obaveze"};
// Starts with a space because it is appended to the text of the change.
inline constexpr InlineText vsLastMonth{" vs last month", " nga muaji i kaluar", " u odnosu na prošli mesec"};
inline constexpr InlineText noLastMonth{"no last month to compare", "pa muaj të kaluar për krahasim",
                                        "nema prošlog meseca za poređenje"};
inline constexpr InlineText revenueVsExpenses{"Revenue vs expenses", "Të ardhura vs shpenzime", "Prihodi i rashodi"};
// The number of months is written out in words here, while the chart draws the months it is given;
// change the two together.
inline constexpr InlineText lastSixMonths{"Last six months, from the books", "Gjashtë muajt e fundit, nga librat",
                                          "Poslednjih šest meseci, iz knjiga"};
inline constexpr InlineText stock{"Stock", "Stoku", "Zalihe"};
inline constexpr InlineText seeStock{"See the stock", "Shiko stokun", "Vidi zalihe"};
inline constexpr InlineText stockValue{"Stock value", "Vlera e stokut", "Vrednost zaliha"};
inline constexpr InlineText items{"Items", "Artikujt", "Artikli"};
inline constexpr CountedText itemsCount{{"%n item", "%n artikull", "%n artikal"},
                                        {"%n items", "%n artikuj", "%n artikala"}, "%n artikla"};
inline constexpr CountedText outOfStock{{"%n item out of stock", "%n artikull pa stok", "%n artikal bez zaliha"},
                                        {"%n items out of stock", "%n artikuj pa stok", "%n artikala bez zaliha"},
                                        "%n artikla bez zaliha"};
// Serbian has "faktura" for 1 and for 5 but "fakture" for 2, which is why the extra form is needed
// although the two groups look alike.
inline constexpr CountedText invoicesThisMonth{
    {"%n invoice this month", "%n faturë këtë muaj", "%n faktura ovog meseca"},
    {"%n invoices this month", "%n fatura këtë muaj", "%n faktura ovog meseca"}, "%n fakture ovog meseca"};
inline constexpr InlineText recentInvoices{"Recent invoices", "Faturat e fundit", "Poslednje fakture"};
// Labels the buttons of both the recent invoices and the deadlines, so it must not name either of
// them.
inline constexpr InlineText viewAll{"View all", "Shiko të gjitha", "Vidi sve"};
inline constexpr InlineText noInvoices{"No invoices yet", "Ende asnjë faturë", "Još nema faktura"};
inline constexpr InlineText firstInvoice{"Create the first invoice for this company.",
                                         "Krijo faturën e parë për këtë kompani.", "Napravi prvu fakturu za ovu firmu."};
inline constexpr InlineText upcomingDeadlines{"Upcoming deadlines", "Afatet e ardhshme", "Predstojeći rokovi"};

}  // namespace vt::home_texts
