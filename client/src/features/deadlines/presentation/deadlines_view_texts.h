/*
 * Holds the wording as compile-time constants, each in English, Albanian and Serbian, in that
 * order. Code picks the language with in(l10n), or with of(l10n, n) for texts that carry a count.
 * Several sentences are cut into parts that go around a value, so the spaces at their edges belong
 * to the text.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The texts of the deadlines page, the agreements and the agreement sheet.
namespace vt::deadlines_view_texts {

// Prefix, company name and suffix are joined with nothing between them: "What " + "Alfa" + " owes
// ATK and when." The inner spaces must stay, and each language has to read well with the name in
// the middle.
inline constexpr InlineText whatPrefix{"What ", "Çka i detyrohet ", "Šta "};
inline constexpr InlineText whatSuffix{" owes ATK and when.", " ATK-së dhe kur.", " duguje ATK-u i kada."};
// Repeats the filing rules in words, while the dates on the page come from KosovoCalendar. A
// changed rule has to be changed in both places, and here in all three languages.
inline constexpr InlineText help{
    "VAT by the 20th, payroll and rent withholding by the 15th, quarterly advances by the 15th after the quarter, the "
    "annual return by 31 March. A date on a weekend moves to Monday. Ticks are kept on this device.",
    "TVSH deri më 20, pagat dhe qiraja deri më 15, paradhëniet tremujore deri më 15 pas tremujorit, deklarata vjetore "
    "deri më 31 mars. Data në fundjavë kalon të hënën. Shenjat ruhen në këtë pajisje.",
    "PDV do 20., plate i zakup do 15., kvartalne akontacije do 15. posle kvartala, godišnja prijava do 31. marta. "
    "Datum na vikend prelazi na ponedeljak. Oznake se čuvaju na ovom uređaju."};
// Stands in the place of the rows when the month has neither instalments nor calendar deadlines.
inline constexpr InlineText nothingDue{"Nothing is due this month for this client.",
                                       "Asgjë nuk ka afat këtë muaj për këtë klient.",
                                       "Ništa ne dospeva ovog meseca za ovog klijenta."};
// No space at the end: the card adds one itself before the period.
inline constexpr InlineText period{"Period", "Periudha", "Period"};
// The first group is the singular, the second the plural, and `%n` stands for the count. The
// status functions negate the days first, so -3 reads "3 days overdue" and no minus sign appears.
inline constexpr CountedText daysOverdue{{"%n day overdue", "%n ditë vonesë", "%n dan kašnjenja"},
                                         {"%n days overdue", "%n ditë vonesë", "%n dana kašnjenja"}};
// Used for one day or more, since day 0 has its own text below. Albanian has the same wording in
// both groups, but both must be filled.
inline constexpr CountedText daysLeft{{"%n day left", "%n ditë", "%n dan"}, {"%n days left", "%n ditë", "%n dana"}};
inline constexpr InlineText dueToday{"Due today", "Sot", "Danas"};
inline constexpr InlineText tickFailed{"The tick could not be stored: ", "Shenja nuk u ruajt: ",
                                       "Oznaka nije sačuvana: "};

inline constexpr InlineText agreements{"Instalment agreements with ATK", "Marrëveshjet me ATK",
                                       "Sporazumi sa PAK na rate"};
inline constexpr InlineText newAgreement{"New agreement", "Marrëveshje e re", "Novi sporazum"};
// This part, the middle and the suffix form one sentence around two numbers, as in "The debt is
// paid in instalments: 20 % on the day of the agreement, the rest in 12 monthly instalments." The
// percent sign is in the middle part, so the first number goes in bare.
inline constexpr InlineText helpPrefix{"The debt is paid in instalments: ", "Borxhi paguhet me këste: ",
                                       "Dug se plaća na rate: "};
inline constexpr InlineText helpMiddle{" % on the day of the agreement, the rest in ",
                                       " % në ditën e marrëveshjes, pjesa tjetër në ", " % na dan sporazuma, ostatak u "};
// The article numbers and the 50 % are written out in each language, so a change in the law means
// editing three strings.
inline constexpr InlineText helpSuffix{
    " monthly instalments. While it is kept, interest stops (art. 24.5) and fines come down 50 % (art. 110.4); a "
    "missed instalment brings the interest back and ATK may block the accounts again (art. 24.6). Law 08/L-257.",
    " këste mujore. Sa respektohet, interesi ndalet (neni 24.5) dhe gjobat zbriten 50 % (neni 110.4); një këst i "
    "humbur e kthen interesin dhe ATK mund t'i bllokojë prapë mjetet (neni 24.6). Ligji 08/L-257.",
    " mesečnih rata. Dok se poštuje, kamata ne teče (čl. 24.5) i kazne se smanjuju 50 % (čl. 110.4); propuštena rata "
    "vraća kamatu i PAK može ponovo blokirati račune (čl. 24.6). Zakon 08/L-257."};
inline constexpr InlineText noAgreement{"No agreement with ATK on file.", "Asnjë marrëveshje me ATK e regjistruar.",
                                        "Nema sporazuma sa PAK."};
inline constexpr InlineText edit{"Edit", "Ndrysho", "Izmeni"};
inline constexpr InlineText active{"Active", "Aktiv", "Aktivan"};
inline constexpr InlineText voided{"Voided by ATK", "E prishur nga ATK", "Poništen od PAK"};
inline constexpr InlineText deleteText{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText deleteQuestion{"Delete this agreement and its instalments?",
                                           "Ta fshij marrëveshjen me gjithë këstet?",
                                           "Obrisati sporazum sa svim ratama?"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText settled{"Settled", "E përmbushur", "Izmiren"};
// Serbian needs a form of its own for small counts, given as the last argument: 1 rata, 2 rate, 5
// rata. English and Albanian manage with the two groups.
inline constexpr CountedText instalmentsOverdue{{"%n instalment overdue", "%n këst i vonuar", "%n rata u kašnjenju"},
                                                {"%n instalments overdue", "%n këste të vonuara", "%n rata u kašnjenju"},
                                                "%n rate u kašnjenju"};
inline constexpr InlineText nextInstalment{"Next instalment", "Kësti i radhës", "Sledeća rata"};
// Ends in a space so that a number can follow directly, unlike the label "Next instalment" above.
inline constexpr InlineText instalment{"Instalment ", "Kësti ", "Rata "};
inline constexpr InlineText downPayment{"Down payment", "Paradhënia", "Učešće"};
// instalmentStatus() puts a space and the payment day after this word, so it has no space of its
// own.
inline constexpr InlineText paid{"Paid", "Paguar", "Plaćeno"};
inline constexpr InlineText agreementNo{"Agreement no.", "Nr. i marrëveshjes", "Br. sporazuma"};
inline constexpr InlineText taxKind{"Tax (VAT, CIT, WM…)", "Tatimi (TVSH, TAK, WM…)", "Porez (PDV, PD, WM…)"};
inline constexpr InlineText totalDebt{"Total debt", "Borxhi gjithsej", "Ukupan dug"};
inline constexpr InlineText agreementDate{"Agreement date", "Data e marrëveshjes", "Datum sporazuma"};
inline constexpr InlineText downPercent{"Down payment (%)", "Paradhënia (%)", "Učešće (%)"};
inline constexpr InlineText instalmentCount{"Number of instalments", "Numri i kësteve", "Broj rata"};
inline constexpr InlineText firstDue{"First instalment due", "Kësti i parë më", "Prva rata dospeva"};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
// The limits 1 and 600 are plain text here, so they must be kept equal to the range the input is
// checked against.
inline constexpr InlineText monthsOutOfRange{"From 1 to 600 instalments", "Nga 1 deri në 600 këste",
                                             "Od 1 do 600 rata"};
// Ends in a colon and a space, ready for the payments concerned to be added; the button text below
// answers this warning.
inline constexpr InlineText willUntick{"These payments no longer match the new plan and will be unticked: ",
                                       "Këto pagesa nuk përputhen më me planin e ri dhe do të hiqen: ",
                                       "Ova plaćanja više ne odgovaraju novom planu i biće poništena: "};
inline constexpr InlineText saveAnyway{"Save anyway", "Ruaj gjithsesi", "Ipak sačuvaj"};
// The reason for the failure is meant to follow the colon, so the space at the end must stay.
inline constexpr InlineText writeFailed{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};

}  // namespace vt::deadlines_view_texts
