/*
 * Holds the payroll wording as compile-time constants, so a screen names a text and picks the
 * language at the moment of use with in(l10n). The language is told by position alone: strings
 * exchanged inside an entry still compile and appear under the wrong language. Some entries are
 * whole sentences, some are pieces to which a value is joined, and some have %1 and %2 to be
 * filled in. CountedText entries mark the number with %n and hold the word forms that go with it.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the payroll: English, Albanian, Serbian.
namespace vt::payroll_texts {

inline constexpr InlineText payroll{"Payroll", "Pagat", "Plate"};
// The label of the client tab. In English it equals the menu's payroll, but Albanian and Serbian
// also name the employees here, so the two entries cannot be merged.
inline constexpr InlineText payrollTab{"Payroll", "Punonjësit dhe pagat", "Zaposleni i plate"};

// The payroll page.
inline constexpr InlineText subtitle{"Gross → Trusti 5 % → income tax → net. Employer adds 5 %.",
                                     "Bruto → Trusti 5 % → tatimi → neto. Punëdhënësi shton 5 %.",
                                     "Bruto → Trust 5 % → porez → neto. Poslodavac dodaje 5 %."};
inline constexpr InlineText salaryCalculator{"Salary calculator", "Kalkulatori i pagës", "Kalkulator plate"};
inline constexpr InlineText importList{"Import list", "Importo listën", "Uvezi listu"};
inline constexpr InlineText newEmployee{"New employee", "Punëtor i ri", "Novi zaposleni"};
// The blank at the end is part of the text, because a value is joined on directly; postPayrollFor
// ends the same way. Trimming it would run the words together.
inline constexpr InlineText runPayrollFor{"Run payroll for ", "Llogarit pagat për ", "Obračunaj plate za "};
// Goes in front of a value, with toThePayrollOf behind it and a second value at the end. The
// blanks inside the pieces do the spacing.
inline constexpr InlineText addPrefix{"Add ", "Shto ", "Dodaj "};
inline constexpr InlineText toThePayrollOf{" to the payroll of ", " në pagat e ", " u plate za "};
inline constexpr InlineText postPayrollFor{"Post the payroll of ", "Regjistro në ditar pagat e ",
                                           "Proknjiži plate za "};
inline constexpr InlineText posted{"Payroll posted to the ledger", "Pagat u regjistruan në ditar",
                                   "Plate proknjižene"};
// Names what the bank sheet pays: its amount column is the payslip's net, with no pension or tax
// columns beside it.
inline constexpr InlineText bankList{"Bank list (net salaries, Excel)", "Lista për bankë (neto, Excel)",
                                     "Lista za banku (neto, Excel)"};
inline constexpr InlineText employees{"Employees", "Punëtorët", "Zaposleni"};
inline constexpr InlineText grossSalary{"Gross salary", "Paga bruto", "Bruto plata"};
// This share comes off the gross before tax is worked out: of a gross of 1000 it takes 50 and
// leaves 950 taxable.
inline constexpr InlineText pensionEmployee{"Trusti 5 % (employee)", "Trusti 5 % (punëtori)",
                                            "Trust 5 % (zaposleni)"};
inline constexpr InlineText incomeTax{"Income tax", "Tatimi në paga", "Porez na platu"};
inline constexpr InlineText net{"Net", "Neto", "Neto"};
// The same amount as the employee's share, but paid on top of the gross, so it does not lower the
// net.
inline constexpr InlineText pensionEmployer{"Trusti 5 % (employer)", "Trusti 5 % (punëdhënësi)",
                                            "Trust 5 % (poslodavac)"};
// Gross plus the employer's pension: a gross of 1000 costs 1050. Tax and net play no part, since
// both are already inside the gross.
inline constexpr InlineText employerCost{"Employer cost", "Kosto e punëdhënësit", "Trošak poslodavca"};
inline constexpr InlineText notInPayroll{"not in this month's payroll", "s'është në pagat e muajit",
                                         "nije u platama meseca"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};
inline constexpr InlineText formTotals{"WM/CM form totals", "Totalet për formularin WM/CM",
                                       "Ukupno za WM/CM obrazac"};
inline constexpr InlineText noEmployees{"No employees yet", "Ende asnjë punëtor", "Još nema zaposlenih"};
inline constexpr InlineText fullName{"Full name", "Emri i plotë", "Ime i prezime"};
inline constexpr InlineText personalNumber{"Personal number", "Numri personal", "Lični broj"};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
inline constexpr InlineText importTitle{"Import employees from Excel or CSV", "Importo punëtorët nga Excel ose CSV",
                                        "Uvezi zaposlene iz Excel-a ili CSV-a"};
// The fields named here are the columns of employeeImportTemplate, so a column added there has to
// be mentioned in the three languages. Neighbouring literals are joined without a separator: the
// blank before a line break belongs to the sentence, and the commas are what separates the
// languages.
inline constexpr InlineText importExplanation{
    "One row per employee: name, personal number, position, gross salary, IBAN, start date. The first row holds "
    "the headers; their order does not matter. Download the template to see the layout.",
    "Një rresht për punëtor: emri, numri personal, pozita, paga bruto, IBAN, data e fillimit. Rreshti i parë mban "
    "kokat; rendi nuk ka rëndësi. Shkarko shabllonin për ta parë formatin.",
    "Jedan red po zaposlenom: ime, lični broj, pozicija, bruto plata, IBAN, datum početka. Prvi red sadrži "
    "zaglavlja; redosled nije bitan. Preuzmi šablon da vidiš format."};
// The extra last string is the Serbian form for small counts: 1 red, 3 reda, 5 redova. English and
// Albanian manage with one singular and one plural.
inline constexpr CountedText rowsImported{{"%n row imported", "%n rresht u importua", "%n red uvezen"},
                                          {"%n rows imported", "%n rreshta u importuan", "%n redova uvezeno"},
                                          "%n reda uvezena"};
inline constexpr InlineText addRepresentative{
    "Add the company's representative in its settings so the contract names who signs.",
    "Shto përfaqësuesin e kompanisë te të dhënat e saj që kontrata ta ketë nënshkruesin.",
    "Dodajte zastupnika firme u podešavanjima da ugovor ima potpisnika."};
// %1 takes the employee's name. InvalidSalary carries that name as a field of its own, so the
// sentence can be built in the user's language without picking apart the English what().
inline constexpr InlineText invalidSalaryOf{"The gross salary of %1 is not a valid amount.",
                                            "Paga bruto e %1 nuk është shumë e vlefshme.",
                                            "Bruto plata za %1 nije ispravan iznos."};
// Ends in a colon and a blank so that the reason can be joined on.
inline constexpr InlineText commandFailed{"The payroll was not saved: ", "Pagat nuk u ruajtën: ",
                                          "Plate nisu sačuvane: "};

// The employee directory.
inline constexpr InlineText directory{"Employee directory", "Drejtoria e punonjësve", "Imenik zaposlenih"};
// Albanian has the same word for one and for many, yet both places must be filled because they go
// by position. Serbian needs three forms: 1 zaposleni, 3 zaposlena, 5 zaposlenih.
inline constexpr CountedText employeesCount{{"%n employee", "%n punonjës", "%n zaposleni"},
                                            {"%n employees", "%n punonjës", "%n zaposlenih"}, "%n zaposlena"};
inline constexpr InlineText searchEmployees{"Search employees…", "Kërko punonjësit…", "Pretraži zaposlene…"};
inline constexpr InlineText allKinds{"All kinds", "Të gjitha llojet", "Sve vrste"};
// The 40 hours are wording of the label. EmployeeEditor::build() takes the weekly hours from their
// own field, whatever kind of employment is chosen.
inline constexpr InlineText fullTime{"Full time (40 h)", "Me kohë të plotë (40 orë)", "Puno radno vreme (40 h)"};
inline constexpr InlineText partTime{"Part time", "Me kohë të pjesshme", "Nepuno radno vreme"};
inline constexpr InlineText intern{"Intern", "Praktikant", "Pripravnik"};
inline constexpr InlineText position{"Position", "Pozita", "Pozicija"};
inline constexpr InlineText kindOfEmployment{"Kind of employment", "Lloji i punësimit", "Vrsta zaposlenja"};
inline constexpr InlineText status{"Status", "Statusi", "Status"};
inline constexpr InlineText startOfWork{"Start of work", "Data e fillimit të punës", "Datum početka rada"};
inline constexpr InlineText contractEnds{"Contract ends", "Skadimi i kontratës", "Istek ugovora"};
inline constexpr InlineText active{"Active", "Aktiv", "Aktivan"};
inline constexpr InlineText inactive{"Inactive", "Joaktiv", "Neaktivan"};
inline constexpr InlineText edit{"Edit", "Ndrysho", "Izmeni"};
inline constexpr InlineText employmentContract{"Employment contract", "Kontrata e punës", "Ugovor o radu"};
inline constexpr InlineText leaveRequest{"Leave request", "Kërkesë për pushim", "Zahtev za odsustvo"};

// The employee editor.
inline constexpr InlineText homeAddress{"Home address", "Vendbanimi", "Prebivalište"};
inline constexpr InlineText employer{"Employer", "Punëdhënësi", "Poslodavac"};
// %1 stands for the tax brackets, which depend on a date; the editor gets its label from
// primaryEmployerLabel with today's date. The secondary employer's label needs no marker because
// its rate is flat.
inline constexpr InlineText primaryEmployer{"Primary (brackets %1)", "Primar (shkallët %1)", "Primarni (stope %1)"};
inline constexpr InlineText secondaryEmployer{"Secondary (flat 10 %)", "Sekondar (10 % fiks)",
                                              "Sekundarni (10 % fiksno)"};
// %1 takes the tax bands and %2 the law's number, the reverse of lawNote. The sign in "5 %" is
// followed by a blank, so QString::arg does not take it for a marker.
inline constexpr InlineText mainJobRule{"Main job: 5 % pension, then %1 (Law %2).",
                                        "Puna kryesore: 5 % Trusti, pastaj %1 (Ligji %2).",
                                        "Glavni posao: 5 % penzija, zatim %1 (Zakon %2)."};
// The tax applies to what is left after the pension, not to the gross: 500 gives pension 25, tax
// 47.50 and net 427.50.
inline constexpr InlineText secondJobRule{"Second job: 5 % pension, then 10 % on everything, no tax-free band.",
                                          "Punë e dytë: 5 % Trusti, pastaj 10 % mbi gjithçka, pa bandën pa tatim.",
                                          "Drugi posao: 5 % penzija, zatim 10 % na sve, bez neoporezivog dela."};
// %1 is a rate and %2 the upper limit of its band. The euro sign is in the text but a percent sign
// is not, so the rate has to bring its own: "0 %" and "250" give "0 % up to 250 €".
inline constexpr InlineText bandUpTo{"%1 up to %2 €", "%1 deri %2 €", "%1 do %2 €"};
// Differs from bandUpTo in English alone; the other two languages word both the same way.
inline constexpr InlineText bandTo{"%1 to %2 €", "%1 deri %2 €", "%1 do %2 €"};
// For the band without an upper limit, hence one marker and no amount.
inline constexpr InlineText bandAbove{"%1 above", "%1 mbi", "%1 iznad"};
inline constexpr InlineText contractType{"Contract type", "Lloji i kontratës", "Vrsta ugovora"};
inline constexpr InlineText indefiniteTerm{"Indefinite term", "Për kohë të pacaktuar", "Na neodređeno"};
inline constexpr InlineText fixedTerm{"Fixed term", "Për kohë të caktuar", "Na određeno"};
// Captions a field that the editor shows for a fixed term and hides for an indefinite one.
inline constexpr InlineText endOfContract{"End of contract", "Data e përfundimit", "Datum isteka"};
inline constexpr InlineText probation{"Probation", "Puna provuese", "Probni rad"};
inline constexpr InlineText annualLeaveDays{"Annual leave (working days)", "Pushimi vjetor (ditë pune)",
                                            "Godišnji odmor (radni dani)"};
// Guidance for the person typing. The editor does not work out the figure, so the two extra days
// for ten years of service have to be entered by hand.
inline constexpr InlineText leaveLawHint{"Art. 32: at least 4 weeks, plus one day per five years of service.",
                                         "Neni 32: së paku 4 javë, plus një ditë për çdo 5 vite stazh.",
                                         "Čl. 32: najmanje 4 nedelje, plus dan za svakih 5 godina staža."};
inline constexpr InlineText hoursPerWeek{"Hours per week", "Orë në javë", "Sati nedeljno"};
inline constexpr InlineText workingHours{"Working hours", "Orari i punës", "Radno vreme"};
inline constexpr InlineText breakMinutes{"Break (min)", "Pushimi gjatë orarit (min)", "Pauza (min)"};
inline constexpr InlineText signedOn{"Signed on", "Data e nënshkrimit", "Datum potpisa"};
inline constexpr InlineText signedIn{"Signed in", "Vendi i nënshkrimit", "Mesto potpisa"};
inline constexpr InlineText saveAndPrintContract{"Save and print the contract", "Ruaj dhe printo kontratën",
                                                 "Sačuvaj i štampaj ugovor"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
// Shown by the editor for an amount that can be read but lies below 0; a salary of exactly 0 is
// accepted.
inline constexpr InlineText negativeSalary{"The salary cannot be below 0", "Paga s'mund të jetë nën 0",
                                           "Plata ne može biti ispod 0"};
// The editor joins the error's message on directly, hence the blank after the colon.
inline constexpr InlineText saveFailed{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};

// The salary calculator.
inline constexpr InlineText calculatorLine{
    "Type the gross to see the net, or the net you agreed to see the gross for the contract.",
    "Shkruaj bruton për ta parë neton, ose neton e marrë vesh për ta parë bruton për kontratë.",
    "Unesi bruto da vidiš neto, ili dogovoreni neto da vidiš bruto za ugovor."};
// Labels the direct way: pension and tax are taken off the typed gross in turn.
inline constexpr InlineText fromGross{"From gross", "Nga bruto", "Od bruto"};
// Labels the reverse way, where SalaryBreakdown searches for a gross in whole cents that reaches
// the net. At a secondary employer, a net of 855 leads back to a gross of 1000.
inline constexpr InlineText fromNet{"From net", "Nga neto", "Od neto"};
// The gross less the employee's pension, the amount tax is worked out on: 850 gives 807.50.
inline constexpr InlineText taxableBase{"Taxable base", "Baza e tatueshme", "Oporeziva osnova"};
// Here %1 is the income tax law's number and %2 the bands, the other way round from mainJobRule.
// The pension law is written out in the text, so a change of that law means editing the three
// languages.
inline constexpr InlineText lawNote{
    "Law %1 on personal income tax: %2, after the 5 % pension contribution; Law 04/L-101 on pension funds: "
    "5 % + 5 %.",
    "Ligji %1 për tatimin në të ardhurat personale: %2, pas kontributit 5 % për Trustin; Ligji 04/L-101 për fondet "
    "pensionale: 5 % + 5 %.",
    "Zakon %1 o porezu na lični dohodak: %2, posle doprinosa od 5 % za penziju; Zakon 04/L-101 o penzijskim "
    "fondovima: 5 % + 5 %."};

// Leave.
inline constexpr InlineText leave{"Leave", "Pushimet", "Odsustva"};
// Ends in a blank for the figures that follow in the same string; annualDaysLeft has no such
// blank.
inline constexpr InlineText annualDaysUsed{"Annual days used ", "Ditë vjetore të shfrytëzuara ", "Iskorišćeni dani "};
inline constexpr InlineText annualDaysLeft{"Annual days left", "Ditë vjetore të mbetura", "Preostali dani"};
inline constexpr InlineText onLeaveToday{"On leave today", "Në pushim sot", "Danas odsutni"};
inline constexpr InlineText sickToday{"Sick today", "Mjekësore sot", "Danas na bolovanju"};
// A comma parts the languages, while a line break inside one of them does not. A comma put at the
// end of an inner line would push the rest of the sentence into the next language's place.
inline constexpr InlineText leaveLegalNote{
    "Art. 32: at least 4 weeks, +1 day per 5 years of service; art. 37.6: at least 10 consecutive working days, "
    "the rest by 30 June of the next year; art. 59: sick leave up to 20 working days a year at 100 %.",
    "Neni 32: së paku 4 javë, +1 ditë për 5 vite stazh; neni 37.6: së paku 10 ditë pune të pandërprera, pjesa "
    "tjetër deri më 30 qershor të vitit tjetër; neni 59: mjekësori deri 20 ditë pune në vit me 100 %.",
    "Čl. 32: najmanje 4 nedelje, +1 dan za 5 godina staža; čl. 37.6: najmanje 10 radnih dana u nizu, ostatak do "
    "30. juna naredne godine; čl. 59: bolovanje do 20 radnih dana 100 %."};
// Describes how the printed paper is laid out, request first and decision second, so it has to
// change together with that document.
inline constexpr InlineText noLeaveRequests{
    "No leave requests yet. The employee's request goes on page one, the decision on page two.",
    "Ende asnjë kërkesë për pushim. Kërkesa e punëtorit del në faqen e parë, vendimi në të dytën.",
    "Još nema zahteva za odsustvo. Zahtev ide na prvu stranu, odluka na drugu."};
inline constexpr InlineText printRequestAndDecision{"Print request and decision", "Printo kërkesën dhe vendimin",
                                                    "Štampaj zahtev i odluku"};
// Serbian tells 1 radni dan, 2 radna dana and 5 radnih dana apart; the middle form is the separate
// last string.
inline constexpr CountedText workingDays{{"%n working day", "%n ditë pune", "%n radni dan"},
                                         {"%n working days", "%n ditë pune", "%n radnih dana"}, "%n radna dana"};
// Serbian has the same word here as in employees, but English and Albanian need a singular and a
// plural.
inline constexpr InlineText employee{"Employee", "Punëtori", "Zaposleni"};
inline constexpr InlineText kindOfLeave{"Kind of leave", "Lloji i pushimit", "Vrsta odsustva"};
inline constexpr InlineText from{"From", "Nga", "Od"};
inline constexpr InlineText to{"To", "Deri", "Do"};
inline constexpr InlineText reason{"Reason", "Arsyeja", "Razlog"};
inline constexpr InlineText saveAndPrint{"Save and print", "Ruaj dhe printo", "Sačuvaj i štampaj"};
inline constexpr InlineText leaveDecision{"Leave decision", "Vendimi për pushim", "Odluka o odsustvu"};
// Reads like note in Serbian, but Albanian has a different word for each, which is why both
// entries exist.
inline constexpr InlineText remark{"Remark", "Vërejtje", "Napomena"};
// Not called delete, since that is a C++ keyword.
inline constexpr InlineText deleteText{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText deleteLeaveQuestion{"Delete this leave request?", "Ta fshij këtë kërkesë për pushim?",
                                                "Obrisati ovaj zahtev za odsustvo?"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
// Opens a line made of this prefix, the days left, remainingOf and remainingSuffix, as in " · 12
// of 20 days of annual leave left this year". English puts "left" into the suffix, so its prefix
// is the bare separator; the other two languages say it here, in front of the number.
inline constexpr InlineText remainingPrefix{" · ", " · Mbetur ", " · Preostalo "};
inline constexpr InlineText remainingOf{" of ", " nga ", " od "};
// "<remaining> of <entitled> days…": counted by the days entitled.
inline constexpr CountedText remainingSuffix{
    {"%n day of annual leave left this year", "%n ditë pushim vjetor këtë vit", "%n dan godišnjeg odmora ove godine"},
    {"%n days of annual leave left this year", "%n ditë pushim vjetor këtë vit", "%n dana godišnjeg odmora ove godine"}};
// Worded like the editor's saveFailed but kept as an entry of its own, so either can change
// without the other.
inline constexpr InlineText leaveSaveFailed{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};
inline constexpr InlineText leaveDeleteFailed{"Not deleted: ", "Nuk u fshi: ", "Nije obrisano: "};

// Kinds and statuses of leave.
inline constexpr InlineText annualLeave{"Annual leave", "Pushim vjetor", "Godišnji odmor"};
inline constexpr InlineText sickLeave{"Sick leave", "Pushim mjekësor", "Bolovanje"};
inline constexpr InlineText compassionateLeave{"Compassionate leave", "Pushim i përdëllimit", "Plaćeno odsustvo"};
inline constexpr InlineText parentalLeave{"Parental leave", "Pushim prindëror", "Roditeljsko odsustvo"};
inline constexpr InlineText unpaidLeave{"Unpaid leave", "Pushim pa pagesë", "Neplaćeno odsustvo"};
inline constexpr InlineText pending{"Pending", "Në pritje", "Na čekanju"};
inline constexpr InlineText approved{"Approved", "Miratuar", "Odobreno"};
inline constexpr InlineText approvedWithChanges{"Approved with changes", "Miratuar me ndryshim", "Odobreno uz izmene"};
inline constexpr InlineText rejected{"Rejected", "Refuzuar", "Odbijeno"};
// The long wording of a decision, next to the short status approved; otherDates and
// requestRejected below are its counterparts for the other outcomes.
inline constexpr InlineText approvedAsRequested{"Approved as requested", "Miratohet sipas kërkesës",
                                                "Odobrava se kako je traženo"};
// Despite its opening words this is not a refusal: it goes with approvedWithChanges, leave granted
// on other dates, while requestRejected turns the request down.
inline constexpr InlineText otherDates{"Not approved as requested (other dates)",
                                       "Nuk miratohet siç është kërkuar (data tjera)",
                                       "Ne odobrava se kako je traženo (drugi datumi)"};
inline constexpr InlineText requestRejected{"Request rejected", "Refuzohet kërkesa", "Zahtev se odbija"};

// The reason follows the colon directly, as with the other failure texts.
inline constexpr InlineText documentFailed{"The document could not be made: ", "Dokumenti nuk u krijua: ",
                                           "Dokument nije napravljen: "};

}  // namespace vt::payroll_texts
