/*
 * Puts a finding into words and tells where to go to deal with it. The kind is the key throughout:
 * its number picks a message and a legal basis from two tables of equal length, and a switch maps
 * it to a route. A message is chosen by language first and only then has its placeholders filled,
 * with amounts and counted phrases prepared beforehand. Adding a kind therefore means touching the
 * enum, its count, both tables and the switch together.
 */
#include "features/compliance/presentation/issue_text.h"

#include <QHash>

#include "features/assets/assets_module.h"
#include "features/companies/companies_module.h"
#include "features/deadlines/deadlines_module.h"
#include "features/home/home_module.h"
#include "features/invoices/invoices_module.h"
#include "features/ledger/ledger_module.h"
#include "features/payroll/payroll_module.h"
#include "features/rent/rent_module.h"
#include "features/rentacar/rentacar_module.h"
#include "features/reports/reports_module.h"
#include "features/vat/vat_module.h"
#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

// One message in three languages; {detail}, {amount} and {count} stand for
// the finding's values, {assets} and {batches} for counted phrases.
struct Message {
  // The three texts are given by position, so each table entry must keep the order English,
  // Albanian, Serbian. Swapping two of them still compiles and shows the wrong language.
  const char* en;
  // Stored as UTF-8 bytes and turned into text with fromUtf8 on use, since letters such as ë, and
  // the € sign, take more than one byte. Reading them as Latin-1 would garble them.
  const char* sq;
  // All three languages should name the same placeholders: each pattern is filled separately, so
  // one left out here loses that value in Serbian alone, with no error.
  const char* sr;
};

// In the declared order of IssueKind.
constexpr Message kMessages[kIssueKindCount] = {
    {"Invoice {detail} charges {amount} VAT, but the company is not VAT-registered.",
     "Fatura {detail} ngarkon {amount} TVSH, por kompania nuk është e regjistruar për TVSH.",
     "Faktura {detail} obračunava {amount} PDV, a firma nije u sistemu PDV-a."},
    {"Turnover over the last 12 months is {amount}: above the €30,000 threshold, VAT registration is due within 15 "
     "days.",
     "Qarkullimi i 12 muajve të fundit është {amount}: mbi pragun 30.000 €, regjistrimi në TVSH duhet brenda 15 "
     "ditësh.",
     "Promet u poslednjih 12 meseci je {amount}: iznad praga od 30.000 €, registracija za PDV u roku od 15 dana."},
    {"Invoice {detail}: the buyer is a business without NUI or fiscal number on file.",
     "Fatura {detail}: blerësi është biznes pa NUI ose numër fiskal të regjistruar.",
     "Faktura {detail}: kupac je firma bez NUI ili fiskalnog broja."},
    {"The company's NUI, fiscal number or VAT number is missing; invoices must carry them.",
     "Kompanisë i mungon NUI, numri fiskal ose numri i TVSH-së; faturat duhet t'i mbajnë.",
     "Firmi nedostaje NUI, fiskalni broj ili PDV broj; fakture ih moraju sadržati."},
    {"Purchase {detail} claims {amount} input VAT from a supplier with no VAT number on file.",
     "Blerja {detail} zbret {amount} TVSH nga një furnitor pa numër TVSH-je të regjistruar.",
     "Nabavka {detail} odbija {amount} ulaznog PDV-a od dobavljača bez PDV broja."},
    {"Purchase {detail} is from abroad with VAT lines; it should be booked with reverse charge.",
     "Blerja {detail} është nga jashtë me rreshta me TVSH; duhet regjistruar me ngarkesë të kundërt.",
     "Nabavka {detail} je iz inostranstva sa PDV stavkama; treba knjižiti sa obrnutom naplatom."},
    {"{detail} is paid {amount} gross, below the legal minimum wage.",
     "{detail} paguhet {amount} bruto, nën pagën minimale ligjore.",
     "{detail} prima {amount} bruto, ispod zakonske minimalne plate."},
    {"Payroll for {detail} has not been run; WM is due on the 15th.",
     "Pagat për {detail} nuk janë llogaritur; WM ka afat më 15.", "Plate za {detail} nisu obračunate; WM dospeva 15."},
    {"Rent to {detail} (a private person) is booked as a plain purchase: {amount} should be withheld for ATK. Use the "
     "Rent module.",
     "Qiraja ndaj {detail} (person fizik) është regjistruar si blerje e thjeshtë: {amount} duhet mbajtur për ATK. "
     "Përdor modulin Qiraja.",
     "Zakup od {detail} (fizičko lice) knjižen je kao obična nabavka: {amount} treba odbiti za PAK. Koristi modul "
     "Zakup."},
    {"{assets} months of depreciation not yet posted.", "{assets} muaj zhvlerësimi të paregjistruar.",
     "{assets} neproknjižene mesece amortizacije."},
    {"Supplier invoice {detail} is booked twice.", "Fatura e furnitorit {detail} është regjistruar dy herë.",
     "Faktura dobavljača {detail} knjižena je dva puta."},
    {"Gap in sales numbering: {detail} missing.", "Ndërprerje në numërimin e shitjeve: mungojnë {detail}.",
     "Prekid u numerisanju prodaje: nedostaju {detail}."},
    {"Journal entry \"{detail}\" is off by {amount}.", "Regjistrimi \"{detail}\" ka diferencë {amount}.",
     "Knjiženje \"{detail}\" ima razliku od {amount}."},
    {"Invoice {detail} is dated in the future.", "Fatura {detail} ka datë në të ardhmen.",
     "Faktura {detail} ima datum u budućnosti."},
    {"{detail}: {amount} paid in cash. Payments between businesses above 300 € go through a bank or electronically "
     "(Law 08/L-257, art. 6.9); otherwise the expense is not recognised.",
     "{detail}: {amount} u pagua me para të gatshme. Pagesat mes bizneseve mbi 300 € kryhen përmes bankës ose në "
     "mënyrë elektronike (Ligji 08/L-257, neni 6.9); ndryshe shpenzimi nuk njihet.",
     "{detail}: {amount} plaćeno gotovinom. Plaćanja između firmi iznad 300 € idu preko banke ili elektronski "
     "(Zakon 08/L-257, čl. 6.9); inače se trošak ne priznaje."},
    {"Representation expenses in {detail} exceed 1 % of gross income by {amount}; the excess is not deductible.",
     "Shpenzimet e reprezentacionit në {detail} kalojnë 1 % të të hyrave bruto me {amount}; teprica nuk zbritet.",
     "Troškovi reprezentacije u {detail} prelaze 1 % bruto prihoda za {amount}; višak se ne priznaje."},
    {"Firearm sold, {detail}: report the buyer and the weapon to the Police by that date.",
     "Armë e shitur, {detail}: raportoje blerësin dhe armën te Policia deri atë ditë.",
     "Prodato oružje, {detail}: prijavi kupca i oružje Policiji do tog datuma."},
    {"{batches}", "{batches}", "{batches}"},
    {"Gross receipts in {detail} are {amount}: above €50,000 the business keeps full books and files PD, not "
     "presumptive IL.",
     "Të hyrat bruto në {detail} janë {amount}: mbi 50.000 € biznesi mban libra të plota dhe deklaron PD, jo IL të "
     "paragjykuar.",
     "Bruto prihodi u {detail} su {amount}: iznad 50.000 € biznis vodi pune knjige i podnosi PD, ne paušalni IL."},
    {"Services from abroad, {detail}: withhold {amount} (5 %) at source if the work was done in Kosovo, due by the "
     "15th.",
     "Shërbime nga jashtë, {detail}: mbaj {amount} (5 %) në burim nëse puna u krye në Kosovë, afati më 15.",
     "Usluge iz inostranstva, {detail}: zadrži {amount} (5 %) na izvoru ako je rad obavljen na Kosovu, rok do 15."},
    {"Contract {detail} is past its agreed return and the car is still out (UA MIPT 11/2023, art. 4).",
     "Kontrata {detail} e ka kaluar kthimin e caktuar dhe vetura është ende jashtë (UA MIPT 11/2023, neni 4).",
     "Ugovor {detail} je prošao dogovoreni povratak, a vozilo je još napolju (UA MIPT 11/2023, čl. 4)."},
    {"{detail} is over 200 000 km; UA MIPT 11/2023 art. 4 bars it from rental.",
     "{detail} ka mbi 200 000 km; UA MIPT 11/2023, neni 4, nuk e lejon për qira.",
     "{detail} ima preko 200 000 km; UA MIPT 11/2023, čl. 4, ne dozvoljava ga za najam."},
    {"Instalment {detail} of the agreement with ATK is past due and unpaid. Interest comes back and ATK may block "
     "the accounts (art. 24.6).",
     "Kësti {detail} i marrëveshjes me ATK ka kaluar afatin pa pagesë. Interesi rikthehet dhe ATK mund t'i bllokojë "
     "mjetet (neni 24.6).",
     "Rata {detail} sporazuma sa PAK je dospela i nije plaćena. Kamata se vraća i PAK može blokirati račune (čl. "
     "24.6)."},
    {"A {detail} in VAT or past 30 000 € files on real income (QL/CD), not presumptive. Change the tax regime in the "
     "client's details.",
     "{detail} në TVSH ose mbi 30.000 € deklaron të ardhurat reale (QL/CD), jo të paragjykuara. Ndrysho regjimin "
     "tatimor te të dhënat e klientit.",
     "{detail} u PDV-u ili preko 30.000 € prijavljuje realni prihod (QL/CD), ne paušalno. Promenite režim u podacima "
     "klijenta."},
};

// In the declared order of IssueKind. A law keeps its number and its name's
// abbreviations; the sentence is the window's.
constexpr Message kLegalBasis[kIssueKindCount] = {
    {"Law 05/L-037 on VAT, art. 6: no VAT is charged without registration",
     "Ligji 05/L-037 për TVSH-në, neni 6: pa regjistrim nuk ngarkohet TVSH",
     "Zakon 05/L-037 o PDV-u, čl. 6: bez registracije se ne obračunava PDV"},
    {"Law 05/L-037 on VAT, art. 6: registration within 15 days of passing €30,000",
     "Ligji 05/L-037 për TVSH-në, neni 6: regjistrimi brenda 15 ditësh pas 30.000 €",
     "Zakon 05/L-037 o PDV-u, čl. 6: registracija u roku od 15 dana posle 30.000 €"},
    {"Law 05/L-037, art. 44; UA 03/2015: the invoice carries the buyer's NUI/fiscal number",
     "Ligji 05/L-037, neni 44; UA 03/2015: fatura mban NUI/NF të blerësit",
     "Zakon 05/L-037, čl. 44; UA 03/2015: faktura sadrži NUI/fiskalni broj kupca"},
    {"Law 05/L-037, art. 44: NUI, fiscal number and VAT number on every invoice",
     "Ligji 05/L-037, neni 44: NUI, numri fiskal dhe i TVSH-së në çdo faturë",
     "Zakon 05/L-037, čl. 44: NUI, fiskalni broj i PDV broj na svakoj fakturi"},
    {"Law 05/L-037, art. 36–40: VAT is deducted only on an invoice from a registered person",
     "Ligji 05/L-037, nenet 36–40: TVSH zbritet vetëm me faturë nga person i regjistruar",
     "Zakon 05/L-037, čl. 36–40: PDV se odbija samo uz fakturu registrovanog lica"},
    {"Law 05/L-037, art. 52: services from abroad are under reverse charge",
     "Ligji 05/L-037, neni 52: shërbimet nga jashtë me ngarkesë të kundërt",
     "Zakon 05/L-037, čl. 52: usluge iz inostranstva idu uz obrnutu naplatu"},
    {"Government Decision 10/273: minimum wage 425 € from 1.1.2026, 500 € from 1.7.2026",
     "Vendimi i Qeverisë 10/273: paga minimale 425 € nga 1.1.2026, 500 € nga 1.7.2026",
     "Odluka Vlade 10/273: minimalna plata 425 € od 1.1.2026, 500 € od 1.7.2026"},
    {"Law 08/L-257 on Tax Administration and Procedures: the WM/CM return by the 15th of the following month",
     "Ligji 08/L-257 për Administrimin e Procedurave Tatimore: deklarata WM/CM deri më 15 të muajit pasues",
     "Zakon 08/L-257 o poreskoj administraciji i postupcima: prijava WM/CM do 15. narednog meseca"},
    {"Law 05/L-028 on Personal Income Tax: 9 % is withheld at source on rent paid to private persons",
     "Ligji 05/L-028 për TAP: 9 % mbahen në burim mbi qiranë ndaj personave fizikë",
     "Zakon 05/L-028 o porezu na lični dohodak: 9 % se zadržava na izvoru na zakup fizičkim licima"},
    {"Law 06/L-105 on Corporate Income Tax, art. 15: depreciation is recognised for every period",
     "Ligji 06/L-105 për TAK, neni 15: zhvlerësimi njihet për çdo periudhë",
     "Zakon 06/L-105 o porezu na dobit pravnih lica, čl. 15: amortizacija se priznaje za svaki period"},
    {"Law 05/L-037, art. 38: an invoice is deducted only once", "Ligji 05/L-037, neni 38: një faturë zbritet vetëm një herë",
     "Zakon 05/L-037, čl. 38: faktura se odbija samo jednom"},
    {"UA 03/2015, art. 3: sequential numbering without gaps within the year",
     "UA 03/2015, neni 3: numërim rendor pa ndërprerje brenda vitit",
     "UA 03/2015, čl. 3: redno numerisanje bez prekida u toku godine"},
    {"Law 06/L-032 on Accounting: every entry balances", "Ligji 06/L-032 për llogaritari: çdo regjistrim balancohet",
     "Zakon 06/L-032 o računovodstvu: svako knjiženje je uravnoteženo"},
    {"Law 05/L-037, art. 44: an invoice's date is its date of issue",
     "Ligji 05/L-037, neni 44: data e faturës është data e lëshimit",
     "Zakon 05/L-037, čl. 44: datum fakture je datum izdavanja"},
    {"Law 08/L-257 on Tax Administration and Procedures, art. 6.9: transactions over 300 € between businesses go "
     "through a bank or an electronic payment",
     "Ligji 08/L-257 për Administrimin e Procedurave Tatimore, neni 6.9: transaksionet mbi 300 € mes bizneseve kryhen "
     "përmes bankës ose pagesës elektronike",
     "Zakon 08/L-257 o poreskoj administraciji i postupcima, čl. 6.9: transakcije preko 300 € između firmi idu preko "
     "banke ili elektronskog plaćanja"},
    {"Law 06/L-105 on Corporate Income Tax, art. 12: representation is deductible up to 1 % of gross income",
     "Ligji 06/L-105 për TAK, neni 12: reprezentacioni zbritet deri në 1 % të të hyrave bruto",
     "Zakon 06/L-105 o porezu na dobit pravnih lica, čl. 12: reprezentacija se priznaje do 1 % bruto prihoda"},
    {"Law 05/L-022 on Weapons, art. 13: the sale of a weapon is reported to the competent authority within 5 days, "
     "with the buyer's and the weapon's details; art. 45: it is sold only with a purchase permit",
     "Ligji 05/L-022 për Armë, neni 13: shitja e armës i raportohet organit kompetent brenda 5 ditësh, me të dhënat e "
     "blerësit dhe të armës; neni 45: shitet vetëm me leje blerjeje",
     "Zakon 05/L-022 o oružju, čl. 13: prodaja oružja prijavljuje se nadležnom organu u roku od 5 dana, sa podacima "
     "kupca i oružja; čl. 45: prodaje se samo uz dozvolu za nabavku"},
    {"Law 04/L-190 on Medicinal Products, art. 15: expired products are withdrawn and destroyed",
     "Ligji 04/L-190 për Produkte Medicinale, neni 15: produktet me afat të skaduar tërhiqen dhe asgjësohen",
     "Zakon 04/L-190 o medicinskim proizvodima, čl. 15: proizvodi sa isteklim rokom povlače se i uništavaju"},
    {"Law 05/L-028 on Personal Income Tax: above €50,000 of gross income, books are kept and PD is filed",
     "Ligji 05/L-028 për TAP: mbi 50.000 € të hyra bruto mbahen libra dhe deklarohet PD",
     "Zakon 05/L-028 o porezu na lični dohodak: iznad 50.000 € bruto prihoda vode se knjige i podnosi se PD"},
    {"Law 06/L-105 on Corporate Income Tax, art. 31: 5 % at source on services from non-residents, by the 15th of "
     "the following month",
     "Ligji 06/L-105 për TAK, neni 31: 5 % në burim për shërbimet nga jorezidentët, deri më 15 të muajit pasues",
     "Zakon 06/L-105 o porezu na dobit pravnih lica, čl. 31: 5 % na izvoru za usluge nerezidenata, do 15. "
     "narednog meseca"},
    {"UA MIPT 11/2023, art. 4.1.12: the book of contracts holds the times of handover and return; Law 04/L-077, art. "
     "602: the thing is returned at the agreed time",
     "UA MIPT 11/2023, neni 4.1.12: libri i kontratave mban kohën e dorëzimit dhe të kthimit; Ligji 04/L-077, neni "
     "602: sendi kthehet në kohën e caktuar",
     "UA MIPT 11/2023, čl. 4.1.12: knjiga ugovora sadrži vreme predaje i povratka; Zakon 04/L-077, čl. 602: stvar "
     "se vraća u dogovoreno vreme"},
    {"UA MIPT 11/2023, art. 4.1.4: rental cars may not be over 200 000 km",
     "UA MIPT 11/2023, neni 4.1.4: veturat me qira nuk mund të kenë mbi 200 000 km",
     "UA MIPT 11/2023, čl. 4.1.4: vozila za najam ne smeju imati preko 200 000 km"},
    {"Law 08/L-257, art. 24.5–24.6: while the instalment agreement is kept, no interest runs; once it is broken, the "
     "interest is restored and a second agreement for the same debt has no such relief; art. 110.4: penalties are "
     "halved only when every instalment is paid on time",
     "Ligji 08/L-257, neni 24.5–24.6: sa respektohet marrëveshja me këste interesi nuk rrjedh; po u prish, interesi "
     "rivendoset dhe marrëveshje e dytë për të njëjtin borxh nuk e ka këtë lehtësim; neni 110.4: gjobat zbriten 50 % "
     "vetëm kur çdo këst paguhet në kohë",
     "Zakon 08/L-257, čl. 24.5–24.6: dok se sporazum o ratama poštuje, kamata ne teče; kad se prekrši, kamata se "
     "vraća, a drugi sporazum za isti dug nema tu olakšicu; čl. 110.4: kazne se umanjuju 50 % samo kad se svaka rata "
     "plati na vreme"},
    {"Law 06/L-105 on Corporate Income Tax: a corporation in VAT or past €30,000 files on real income (QL/CD); only "
     "a sole trader may stay at 3 %/9 %",
     "Ligji 06/L-105 për TAK: korporata në TVSH ose mbi 30.000 € deklaron të ardhurat reale (QL/CD); vetëm biznesi "
     "individual mund të mbetet me 3 %/9 %",
     "Zakon 06/L-105 o porezu na dobit pravnih lica: pravno lice u PDV-u ili preko 30.000 € prijavljuje realni "
     "prihod (QL/CD); samo individualni biznis može ostati na 3 %/9 %"},
};

// Carries the verb along with the noun, because both change with the number: "1 asset has", "3
// assets have". The message goes on from there, giving "3 assets have months of depreciation not
// yet posted." The last text is Serbian's extra form for numbers such as 2 to 4, "3 sredstva
// imaju", where 5 takes "5 sredstava ima".
constexpr CountedText kAssetsHave{
    {"%n asset has", "%n aset ka", "%n sredstvo ima"}, {"%n assets have", "%n asete kanë", "%n sredstava ima"},
    "%n sredstva imaju"};
// Holds whole sentences instead of a short phrase, because the verb and the later pronouns change
// with the number too: "withdraw it" for one batch, "withdraw them" for several. That is why the
// matching message consists of the placeholder alone.
constexpr CountedText kBatches{
    {"%n batch is past its expiry date: withdraw it from the shelf and record its destruction.",
     "%n lot e ka kaluar afatin: tërhiqe nga rafti dhe shëno asgjësimin.",
     "%n serija je prešla rok trajanja: povuci je sa police i zabeleži uništavanje."},
    {"%n batches are past their expiry date: withdraw them from the shelf and record their destruction.",
     "%n lote e kanë kaluar afatin: tërhiqi nga rafti dhe shëno asgjësimin.",
     "%n serija je prešlo rok trajanja: povuci ih sa police i zabeleži uništavanje."},
    "%n serije su prešle rok trajanja: povuci ih sa police i zabeleži uništavanje."};
// No extra Serbian form is given here, because the plural reads the same after 2 and after 5: "2
// upozorenja", "5 upozorenja". Albanian uses one word for singular and plural.
constexpr CountedText kWarnings{{"%n warning", "%n vërejtje", "%n upozorenje"},
                                {"%n warnings", "%n vërejtje", "%n upozorenja"}};

// Fills the placeholders in one pass, so text in a detail is never read as a
// placeholder.
QString filled(const QString& pattern, const QHash<QString, QString>& values) {
  // The result grows in a separate text while the pattern stays as it is. Replacing inside the
  // pattern instead would let a detail that happens to contain "{amount}" be filled in by a later
  // step.
  QString out;
  // Position in the pattern from which nothing has been copied yet. It moves past a closing brace
  // on each full round, so the loop always ends.
  qsizetype at = 0;
  while (at < pattern.size()) {
    const qsizetype open = pattern.indexOf(QLatin1Char('{'), at);
    // The search for the closing brace starts at the opening one, so a stray "}" earlier in the
    // text is ordinary text. Without an opening brace the result is -1 as well, which lets one
    // test below cover both cases.
    const qsizetype close = open < 0 ? -1 : pattern.indexOf(QLatin1Char('}'), open);
    // No complete placeholder is left, so the rest is copied as it stands, including an opening
    // brace that is never closed. Leaving the loop here is needed, as the position is not moved
    // on.
    if (close < 0) {
      out += pattern.mid(at);
      break;
    }
    // Takes the name without its braces. For "Invoice {detail} is" the braces are at 8 and 15, so
    // the key starts at 9 and is 15 - 8 - 1 = 6 characters long: "detail".
    const QString key = pattern.mid(open + 1, close - open - 1);
    // Copies the plain text between the last placeholder and this one; when two stand side by side
    // the length is 0 and nothing is added.
    out += pattern.mid(at, open - at);
    // An unknown name is put back with its braces, so a misspelt placeholder stays visible in the
    // message. The test is on the key, not on the value, so a known placeholder with an empty
    // detail vanishes as intended.
    out += values.contains(key) ? values.value(key) : pattern.mid(open, close - open + 1);
    // Continues after the closing brace of the pattern; the inserted value is never searched.
    at = close + 1;
  }
  return out;
}

}  // namespace

// Picks the pattern for the kind and the language, then fills it. For a duplicate supplier invoice
// with detail "77 · X" in English the result is "Supplier invoice 77 · X is booked twice."
QString issueText(const AppL10n& l10n, const ComplianceIssue& issue) {
  // The kind's number is used as the index without a range check, so the value must be a declared
  // one and the table must follow the enum's order. The array bound rejects extra entries at
  // compile time, but a short table would compile and leave null texts at its end, and an entry in
  // the wrong place goes unnoticed.
  const Message& message = kMessages[static_cast<int>(issue.kind)];
  const QString pattern =
      tr3(l10n, QString::fromUtf8(message.en), QString::fromUtf8(message.sq), QString::fromUtf8(message.sr));
  // Every value is prepared for every kind, and the pattern takes what it names. An issue without
  // an amount is formatted as 0, and one without a count gives phrases for 0; neither shows unless
  // the message asks for it. A new placeholder needs an entry here, or it appears in the message
  // with its braces.
  return filled(pattern, {{QStringLiteral("detail"), issue.detail},
                          {QStringLiteral("amount"), formatMoney(issue.amount.value_or(0))},
                          {QStringLiteral("count"), QString::number(issue.count)},
                          {QStringLiteral("assets"), kAssetsHave.of(l10n, issue.count)},
                          {QStringLiteral("batches"), kBatches.of(l10n, issue.count)}});
}

// Depends on the kind alone, not on the finding's values, so two findings of one kind cite the
// same law.
QString legalBasis(const AppL10n& l10n, IssueKind kind) {
  // Same indexing rule as for the messages: both tables must gain a new kind's entry at the same
  // position, or each later finding is shown with another kind's law.
  const Message& law = kLegalBasis[static_cast<int>(kind)];
  // Returned without passing through the placeholder step, so a brace written in a legal text
  // would be shown literally.
  return tr3(l10n, QString::fromUtf8(law.en), QString::fromUtf8(law.sq), QString::fromUtf8(law.sr));
}

// Chooses the screen by the kind alone. The finding's detail is not used, so the route leads to a
// module and not to the particular invoice, employee or vehicle.
RouteName routeFor(IssueKind kind) {
  // Has no default branch, so compilers that check switches over enums can warn when a new kind is
  // not given a route.
  switch (kind) {
    // Kinds raised while going through sales. The number gap belongs here too, as its series are
    // built from sale numbers only.
    case IssueKind::vatOnUnregistered:
    case IssueKind::invoiceMissingBuyerId:
    case IssueKind::invoiceNumberGap:
    case IssueKind::invoiceInFuture:
    case IssueKind::weaponSaleReport:
      return routes::sales;
    case IssueKind::vatThreshold:
      return routes::vat;
    case IssueKind::companyMissingIds:
      return routes::companies;
    // Kinds raised from purchases. The cash rule also reads sales, yet its findings come here as
    // well, since the kind does not say which side the payment was on.
    case IssueKind::inputVatNoVatNumber:
    case IssueKind::reverseChargeMissing:
    case IssueKind::duplicateSupplierInvoice:
    case IssueKind::cashOver500:
    case IssueKind::nonResidentWithholding:
      return routes::purchases;
    case IssueKind::belowMinimumWage:
    case IssueKind::payrollNotPosted:
      return routes::payroll;
    // Goes to rent and not to purchases, although a purchase raised it: the rule is satisfied by a
    // rent contract with that landlord.
    case IssueKind::rentWithholdingMissing:
      return routes::rent;
    case IssueKind::depreciationPending:
      return routes::assets;
    // The representation total is summed by account over many purchases, so no single purchase
    // stands for the finding.
    case IssueKind::unbalancedEntry:
    case IssueKind::representationOverCap:
      return routes::ledger;
    case IssueKind::presumptiveOverThreshold:
      return routes::reports;
    // Expired batches have no route of their own and share the client screen with the legal form
    // finding, whose message asks for a change in the client's details.
    case IssueKind::expiredBatch:
    case IssueKind::presumptiveCorporation:
      return routes::client;
    case IssueKind::rentalOverdue:
    case IssueKind::vehicleMileage:
      return routes::rentACar;
    case IssueKind::taxInstalmentOverdue:
      return routes::deadlines;
  }
  // Reached only with a value outside the declared kinds, or with a kind that has no case yet. It
  // also keeps the function from ending without a result, which would be undefined behaviour.
  return routes::client;
}

// Builds the heading from the number the caller passes in; nothing is counted here, and the
// severity of the findings plays no part.
QString checksTitle(const AppL10n& l10n, int findings) {
  const QString checks = tr3(l10n, "Checks", "Kontrollet", "Provere");
  // With no findings the title stays bare, so "0 warnings" is never shown.
  if (findings == 0) return checks;
  // Three findings in English give "Checks · 3 warnings", a single one "Checks · 1 warning".
  return checks + QStringLiteral(" · ") + kWarnings.of(l10n, findings);
}

}  // namespace vt
