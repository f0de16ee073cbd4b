/*
 * Holds the words the companies' screens show, as compile-time constants grouped by the screen or
 * card they belong to. An InlineText carries its languages by position, and a CountedText carries
 * a singular and a plural group with %n for the number, plus an extra Serbian form where one is
 * needed. Other code takes a constant by name, as the companies module does for its menu labels.
 * Several texts repeat limits, rates or promises that stand elsewhere, so a change to such a fact
 * has to be made in each language and in each text that names it.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the companies: English, Albanian, Serbian.
namespace vt::companies_texts {

// Menu entries and client tabs.
inline constexpr InlineText companies{"Companies", "Kompanitë", "Firme"};
// addMenus pairs these four labels with the pos, rest, agent and clinic modules, in that order.
// They are worded as commands, and their entries carry a url where the office entry carries a
// route.
inline constexpr InlineText openTheTill{"Open the till", "Hap arkën", "Otvori kasu"};
inline constexpr InlineText openTheVenue{"Open the venue", "Hap lokalin", "Otvori lokal"};
inline constexpr InlineText openTheAgentApp{"Open the agent app", "Hap agjentin", "Otvori agenta"};
inline constexpr InlineText openTheClinic{"Open the clinic", "Hap klinikën", "Otvori kliniku"};

// The modules a company can have: titles and subtitles.
inline constexpr InlineText accounting{"Accounting", "Llogaritaria", "Računovodstvo"};
// This title and posTitle both name a till in English and Serbian, so the words around it have to
// tell the fiscal till from the shop's: Fiskalna kasa (SEF) against Prodavnica (kasa).
inline constexpr InlineText sefTitle{"Fiscal till (SEF)", "Arka fiskale SEF", "Fiskalna kasa (SEF)"};
inline constexpr InlineText posTitle{"Shop till", "Shitja (dyqan)", "Prodavnica (kasa)"};
inline constexpr InlineText restTitle{"Venue", "Lokali", "Lokal"};
inline constexpr InlineText agentTitle{"Field agent", "Agjenti", "Terenski agent"};
inline constexpr InlineText clinicTitle{"Clinic", "Klinika", "Klinika"};
inline constexpr InlineText accountingSubtitle{
    "Books, VAT, declarations, payroll",
    "Librat, TVSH, deklarimet, pagat",
    "Knjige, PDV, prijave, plate"};
// ATK, SEF, ARBK and NUI stay the same in the three languages, at most with an Albanian ending
// such as ARBK-së, while the tax is VAT, TVSH or PDV. New texts need the same split to match the
// rest.
inline constexpr InlineText sefSubtitle{
    "Fiscal receipts and the ATK reports",
    "Kuponët fiskalë dhe raportet për ATK",
    "Fiskalni računi i izveštaji za ATK"};
inline constexpr InlineText posSubtitle{
    "The shop's till, items and stock",
    "Arka e dyqanit, artikujt dhe stoku",
    "Kasa prodavnice, artikli i zalihe"};
inline constexpr InlineText restSubtitle{
    "Tables, orders and the kitchen",
    "Tavolinat, porositë dhe kuzhina",
    "Stolovi, porudžbine i kuhinja"};
inline constexpr InlineText agentSubtitle{
    "Sales on the road, orders and debts",
    "Shitja në terren, porositë dhe borxhet",
    "Prodaja na terenu, porudžbine i dugovi"};
// Unlike the other subtitles, this one has no title beside it in this group; the words Rent a car
// stand further down, among the pills and the sectors.
inline constexpr InlineText rentSubtitle{
    "Fleet, contracts and returns",
    "Flota, kontratat dhe kthimet",
    "Vozni park, ugovori i vraćanja"};
inline constexpr InlineText clinicSubtitle{
    "Appointments, patients and the till",
    "Terminet, pacientët dhe arka",
    "Termini, pacijenti i kasa"};

// The card of the user's company applications.
inline constexpr InlineText companyApplications{"Company applications", "Aplikimet për kompani", "Prijave za firmu"};
// The promise of an answer usually the same day is made again in weCheckItDetail, so both texts
// have to change if it does.
inline constexpr InlineText applicationsExplanation{
    "The company is created once Vantorel approves the application, usually the same day.",
    "Kompania krijohet pasi Vantorel e aprovon aplikimin, zakonisht brenda ditës.",
    "Firma se kreira kada Vantorel odobri prijavu, obično istog dana."};
inline constexpr InlineText rejected{"Rejected", "E refuzuar", "Odbijeno"};
inline constexpr InlineText underReview{"Under review", "Në shqyrtim", "Na pregledu"};
inline constexpr InlineText withdrawApplication{"Withdraw application", "Tërhiq aplikimin", "Povuci prijavu"};

// The client frame.
inline constexpr InlineText noCompanyYet{"No company yet", "Ende asnjë kompani", "Još nema firme"};
// One text covers a company that does not exist and one the user may not open, so the message does
// not tell which of the two it is.
inline constexpr InlineText noSuchCompanyHint{
    "This company does not exist or you have no access to it.",
    "Kjo kompani nuk ekziston ose nuk ke qasje në të.",
    "Ova firma ne postoji ili nemaš pristup njoj."};
// Speaks to someone who keeps books for others. The texts from stepOneYourCompany on speak to an
// owner about their own company, so the two are not interchangeable.
inline constexpr InlineText addFirstCompany{
    "Add the first company you keep the books for.",
    "Shto kompaninë e parë që i mban librat.",
    "Dodaj prvu firmu čije knjige vodiš."};

// The client header.
inline constexpr InlineText archived{"Archived", "Arkivuar", "Arhiviran"};

// Office pages that first ask for the client.
inline constexpr InlineText searchClients{"Search clients…", "Kërko klientë…", "Pretraži klijente…"};

// The companies home.
inline constexpr InlineText openTheCompany{
    "Open the company and get to work.",
    "Hap kompaninë dhe fillo punën.",
    "Otvorite firmu i počnite s radom."};
// The first group is for one company and the second for several. Serbian needs a third form, given
// last: 1 firma, 2 firme, 5 firmi. Without it a count of 2 would have to read as firmi, which is
// wrong in Serbian.
inline constexpr CountedText companiesOpenOne{
    {"%n company · open it to work in it", "%n kompani · hape për të punuar në të",
     "%n firma · otvorite jednu da radite u njoj"},
    {"%n companies · open one to work in it", "%n kompani · hap njërën për të punuar në të",
     "%n firmi · otvorite jednu da radite u njoj"},
    "%n firme · otvorite jednu da radite u njoj"};
inline constexpr InlineText officeBoard{"Office board", "Paneli i zyrës", "Tabla kancelarije"};
inline constexpr InlineText newClient{"New client", "Klient i ri", "Novi klijent"};
// Applying and adding a client are different paths: an application waits for approval before the
// company exists, whereas newClient names a client added directly.
inline constexpr InlineText applyForACompany{"Apply for a company", "Apliko për kompani", "Prijavi firmu"};
inline constexpr InlineText noClientMatches{
    "No client matches.",
    "Asnjë klient s'përputhet.",
    "Nijedan klijent se ne poklapa."};
// Each language is written as two adjacent literals that the compiler joins. The space before the
// closing quote of the first one keeps the words apart, and the comma after the second ends the
// language; without that comma two languages would run together as one string.
inline constexpr InlineText companiesNote{
    "Every company has its own menu, by the modules it uses. To add another, apply and Vantorel opens "
    "it after a check.",
    "Çdo kompani ka menynë e vet sipas moduleve që ka. Për të shtuar një tjetër, apliko dhe Vantorel "
    "e hap pasi e kontrollon.",
    "Svaka firma ima svoj meni prema modulima koje koristi. Za novu, prijavite se i Vantorel je "
    "otvara nakon provere."};

// Company cards and the first step.
inline constexpr InlineText registeredForVat{"Registered for VAT", "E regjistruar në TVSH", "U sistemu PDV-a"};
// One label stands for exempt and zero-rated together, so it suits only a value that does not need
// to tell them apart.
inline constexpr InlineText vatExempt{"Exempt / 0 %", "Të liruara / 0 %", "Oslobođeno / 0 %"};
inline constexpr InlineText invited{"Invited", "I ftuar", "Pozvan"};
inline constexpr InlineText stepOneYourCompany{
    "Step one: your company",
    "Hapi i parë: kompania jote",
    "Prvi korak: vaša firma"};
inline constexpr InlineText firstCompanyExplanation{
    "Everything in Vantorel starts with a company. Applying takes two minutes.",
    "Çdo punë në Vantorel fillon me një kompani. Aplikimi zgjat dy minuta.",
    "Sve u Vantorelu počinje firmom. Prijava traje dva minuta."};
// Opens the two steps of the first-company explanation: apply, then the check. Each step is a
// title followed by a constant of the same name ending in Detail.
inline constexpr InlineText applyWithYourNui{"Apply with your NUI", "Apliko me NUI", "Prijavite se sa NUI"};
inline constexpr InlineText applyWithYourNuiDetail{
    "Name from ARBK, the units and what they do.",
    "Emri nga ARBK, njësitë dhe veprimtaria e tyre.",
    "Naziv iz ARBK, jedinice i njihova delatnost."};
inline constexpr InlineText weCheckIt{"We check it", "Ne e kontrollojmë", "Mi proveravamo"};
inline constexpr InlineText weCheckItDetail{
    "Usually the same day; we e-mail you.",
    "Zakonisht brenda ditës; të shkruajmë me email.",
    "Obično istog dana; pišemo e-poštom."};

// The pills of a client's profile.
inline constexpr InlineText traitSefTill{"SEF till", "Arkë SEF", "SEF kasa"};
// ClientTraitPills gives this trait the same tone and icon as the SEF till one, so the wording
// alone separates the two pills. A shorter label must not lose the word only.
inline constexpr InlineText traitSefOnly{"SEF only", "Vetëm SEF", "Samo SEF"};
// The tooltip carries what the short pill cannot: sales reach the books from the till, which is
// why no hand-written invoices are to be expected.
inline constexpr InlineText traitSefOnlyTip{
    "Sales come from the fiscal till; no hand-written invoices.",
    "Shitjet vijnë nga arka fiskale; pa fatura me dorë.",
    "Prodaja dolazi sa fiskalne kase; bez ručnih faktura."};
inline constexpr InlineText traitPharmacy{"Pharmacy", "Barnatore", "Apoteka"};
inline constexpr InlineText traitWeapons{"Weapons (licensed)", "Armëri (me licencë)", "Oružje (licencirano)"};
inline constexpr InlineText traitRentACar{"Rent a car", "Rent a car", "Rent a car"};
inline constexpr InlineText traitVat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText traitNoVat{"No VAT", "Pa TVSH", "Bez PDV"};
// No third Serbian form is given because the plural already serves: 2 radnika and 5 radnika are
// the same word, and only 1 radnik differs. English uses staff for one and for many.
inline constexpr CountedText traitStaff{{"%n staff", "%n punëtor", "%n radnik"}, {"%n staff", "%n punëtorë", "%n radnika"}};
// Not the car rental of traitRentACar: iconOf gives this trait the home with work and toneOf the
// neutral tone, while the other has a car and the accent tone. Serbian keeps them apart as well,
// with Zakup against Rent a car.
inline constexpr InlineText traitRent{"Rent", "Qira", "Zakup"};
// An empty profile can still show a pill. setProfile hides the row only when the list of traits
// has no entries, and ClientTrait::empty is itself an entry.
inline constexpr InlineText traitEmpty{"Nothing yet", "Ende asgjë", "Još ništa"};

// Company commands and the client-list import.
inline constexpr InlineText companiesUnreadable{
    "The company list could not be read, so nothing was imported. Try again.",
    "Lista e kompanive nuk u lexua, ndaj nuk u importua asgjë. Provo përsëri.",
    "Lista firmi nije pročitana, pa ništa nije uvezeno. Pokušajte ponovo."};
// The message speaks only of companies in the user's own firm. It says nothing of the same NUI
// being held in another firm.
inline constexpr InlineText nuiTaken{
    "Another company of your firm already has this NUI.",
    "Një kompani tjetër e firmës suaj e ka tashmë këtë NUI.",
    "Druga firma u vašoj kancelariji već ima ovaj NUI."};
// A heading, not a command: Serbian has the noun Uvoz klijenata here and the verb Uvezi klijente
// in importClients. The English and Albanian texts are the same in both, so swapping the constants
// would show only in Serbian.
inline constexpr InlineText importClientsTitle{"Import clients", "Importo klientët", "Uvoz klijenata"};
// States the rules of the import to the user: two file formats, one business per row, three header
// languages, and existing clients completed instead of added again. The counts in alreadyOnFile
// and completedWithNumbers report on that last rule.
inline constexpr InlineText importClientsExplanation{
    "Choose an XLSX or CSV file with one business per row. Headers may be in Albanian, English or Serbian; "
    "existing clients are completed, never duplicated.",
    "Zgjidh një skedar XLSX ose CSV me një biznes për rresht. Titujt mund të jenë shqip, anglisht ose serbisht; "
    "klientët ekzistues plotësohen, nuk dyfishohen.",
    "Izaberite XLSX ili CSV datoteku sa jednim preduzećem po redu. Zaglavlja mogu biti na albanskom, engleskom ili "
    "srpskom; postojeći klijenti se dopunjuju, ne dupliraju."};

// The invoice design panel and the letterhead card.
namespace design {
inline constexpr InlineText layout{"Layout", "Paraqitja", "Izgled"};
inline constexpr InlineText classic{"Classic", "Klasike", "Klasičan"};
inline constexpr InlineText band{"Colour band", "Shirit me ngjyrë", "Traka u boji"};
// Classic, band and minimal are the choices that belong under the layout label.
inline constexpr InlineText minimal{"Minimal", "Minimale", "Minimalan"};
inline constexpr InlineText accent{"Accent colour", "Ngjyra", "Boja"};
inline constexpr InlineText ink{"Text colour", "Ngjyra e tekstit", "Boja teksta"};
inline constexpr InlineText hex{"Own colour (hex)", "Ngjyrë e juaja (hex)", "Sopstvena boja (hex)"};
inline constexpr InlineText showLogo{"Print the logo", "Shfaq logon", "Prikaži logo"};
inline constexpr InlineText logoSize{"Logo size", "Madhësia e logos", "Veličina logoa"};
inline constexpr InlineText signatures{"Signature lines (issued by / received by)", "Nënshkrimet (lëshoi / pranoi)",
                                       "Potpisi (izdao / primio)"};
inline constexpr InlineText remove{"Remove", "Hiqe", "Ukloni"};
// Worded for a design that already has a logo; addLogo is the wording for one without.
inline constexpr InlineText changeLogo{"Change logo", "Ndrysho logon", "Promeni logo"};
inline constexpr InlineText addLogo{"Add logo", "Shto logon", "Dodaj logo"};
inline constexpr InlineText notAnImage{"That file is not an image.", "Ai skedar nuk është imazh.",
                                       "Ta datoteka nije slika."};
// The 1 MB limit is typed out here and in tooLarge, in each language, so a new limit means editing
// six strings.
inline constexpr InlineText noLogo{"No logo yet. PNG or JPEG, up to 1 MB.", "Ende pa logo. PNG ose JPEG, deri në 1 MB.",
                                   "Još nema logoa. PNG ili JPEG, do 1 MB."};
inline constexpr InlineText tooLarge{"The image is larger than 1 MB.", "Imazhi është më i madh se 1 MB.",
                                     "Slika je veća od 1 MB."};
}  // namespace design

// The business-units editor.
inline constexpr InlineText unitsTitle{"Business units", "Njësitë e biznesit", "Poslovne jedinice"};
inline constexpr InlineText unitsExplanation{
    "As ATK lists them: the shop, the warehouse, the office. Each unit has a name and what it does there.",
    "Sipas ATK-së: dyqani, depoja, zyra. Çdo njësi ka emër dhe çka bën aty.",
    "Kako ih ATK vodi: prodavnica, magacin, kancelarija. Svaka jedinica ima naziv i delatnost."};
inline constexpr InlineText newUnit{"New unit", "Njësi e re", "Nova jedinica"};
inline constexpr InlineText deleteUnit{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText unitName{"Unit name", "Emri i njësisë", "Naziv jedinice"};
// The number is not among the things unitsMissing asks for, so that message would not explain a
// unit held back for lack of one.
inline constexpr InlineText unitNumber{"Unit number", "Numri i njësisë", "Broj jedinice"};
inline constexpr InlineText unitActivities{"What the unit does", "Veprimtaria e njësisë", "Delatnost jedinice"};
inline constexpr InlineText addUnit{"Add unit", "Shto njësi", "Dodaj jedinicu"};
// Asks for the two things unitsExplanation says each unit has, a name and what it does. One
// complete unit is enough to satisfy the wording.
inline constexpr InlineText unitsMissing{
    "Add at least one unit with a name and an activity.",
    "Shto së paku një njësi me emër dhe një veprimtari.",
    "Dodajte bar jednu jedinicu sa nazivom i delatnošću."};

// The certificate picker.
inline constexpr InlineText arbkCertificate{"ARBK certificate", "Certifikata e ARBK-së", "ARBK sertifikat"};
// The limit is kMaxCertificateBytes written out by hand, here and in certificateTooLarge. That
// constant is 10 * 1024 * 1024 = 10485760 bytes, so a file of 10200000 bytes is still within it
// although it exceeds ten million.
inline constexpr InlineText certificateHint{
    "PDF or photo, up to 10 MB. Optional.",
    "PDF ose foto, deri 10 MB. Nuk është e detyrueshme.",
    "PDF ili slika, do 10 MB. Nije obavezno."};
inline constexpr InlineText clearCertificate{"Clear", "Pastro", "Obriši"};
inline constexpr InlineText chooseFile{"Choose file", "Zgjidh skedarin", "Izaberi fajl"};
inline constexpr InlineText changeFile{"Change", "Ndrysho", "Promeni"};
// The wording for CertificateRefusal::tooLarge; certificateWrongType is the one for wrongType. A
// new refusal value needs a text of its own beside these.
inline constexpr InlineText certificateTooLarge{
    "The file is larger than 10 MB.",
    "Skedari është më i madh se 10 MB.",
    "Fajl je veći od 10 MB."};
// certificateRefusal is given only a name and a size, so the type is judged by the file's
// extension and not its content. The formats listed here have to follow the extensions it takes.
inline constexpr InlineText certificateWrongType{
    "Choose a PDF or a photo (PNG, JPG, WEBP).",
    "Zgjidh një PDF ose foto (PNG, JPG, WEBP).",
    "Izaberi PDF ili sliku (PNG, JPG, WEBP)."};

// The dialog that invites an accountant into a company.
inline constexpr InlineText whoKeepsBooks{"Who keeps the books of ", "Kush e mban llogaritarinë e ", "Ko vodi knjige za "};
inline constexpr InlineText inviteAccountant{"Invite an accountant", "Fto kontabilistin", "Pozovi računovođu"};

// The accountants section of a company's settings.
inline constexpr InlineText inviteAfterApproval{
    "Enter the accountant's email and we send the invitation now. You can also do it later from the company's "
    "settings.",
    "Shkruaj email-in e kontabilistit dhe i dërgojmë ftesën tani. Mund ta bësh edhe më vonë nga Cilësimet e "
    "kompanisë.",
    "Unesi email računovođe i poziv šaljemo sada. Možeš i kasnije iz podešavanja firme."};
// Explains what an invitation leads to, and fits at any time. inviteAfterApproval differs in
// offering to send one now or leave it until later.
inline constexpr InlineText inviteExplanation{
    "The accountant gets an email and, once accepted, works inside this company as in their own.",
    "Kontabilisti merr një email dhe, pasi e pranon, punon brenda kësaj kompanie si në të vetën.",
    "Računovođa dobija email i, kad prihvati, radi u ovoj firmi kao u svojoj."};
inline constexpr InlineText accountantEmail{"Accountant's email", "Email-i i kontabilistit", "Email računovođe"};
inline constexpr InlineText enterValidEmail{"Enter a valid email", "Shkruaj një email të saktë", "Unesi ispravan email"};
// Puts the invitation off, as inviteAfterApproval allows by pointing to the company's settings.
// cancel makes no such promise.
inline constexpr InlineText later{"Later", "Më vonë", "Kasnije"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText sendInvitation{"Send invitation", "Dërgo ftesën", "Pošalji poziv"};
// Ends in a space because the address follows directly. whoKeepsBooks ends the same way for the
// company's name, so trimming either would glue two words together.
inline constexpr InlineText invitationSentTo{"Invitation sent to ", "Ftesa u dërgua te ", "Poziv poslat na "};

// The owner's own login to a client company.
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};

// The new-client wizard.
inline constexpr InlineText newClientSubtitle{
    "Add a business to the client directory.", "Shto një biznes të ri në drejtorinë e klientëve.",
    "Dodaj novu firmu u imenik klijenata."};
// The steps are listed in the order of the wizard: identity, contact, finances, and a summary at
// the end.
inline constexpr InlineText stepIdentity{"Identity", "Identiteti", "Identitet"};
inline constexpr InlineText stepContact{"Contact", "Kontakti", "Kontakt"};
inline constexpr InlineText stepFinances{"Finances", "Financat", "Finansije"};
inline constexpr InlineText stepSummary{"Summary", "Përmbledhje", "Pregled"};
inline constexpr InlineText back{"Back", "Kthehu", "Nazad"};
// The name has a suffix because continue is a C++ keyword and cannot name a constant.
inline constexpr InlineText continueOn{"Continue", "Vazhdo", "Nastavi"};
inline constexpr InlineText sendApplication{"Send application", "Dërgo aplikimin", "Pošalji prijavu"};
// Goes with clientCreated, as sendApplication goes with applicationSent. Mixing the pairs would
// tell an applicant that a company exists while it still waits for approval.
inline constexpr InlineText createClient{"Create client", "Krijo klientin", "Kreiraj klijenta"};
inline constexpr InlineText applicationSent{
    "Application sent. The company is created once approved.",
    "Aplikimi u dërgua. Kompania krijohet pasi të aprovohet.",
    "Prijava je poslata. Firma se kreira kada bude odobrena."};
// Names no cause, so it suits a failure for which there is no more exact text.
inline constexpr InlineText somethingWentWrong{"Something went wrong", "Diçka shkoi keq", "Nešto nije u redu"};
inline constexpr InlineText clientCreated{"Client created", "Klienti u krijua", "Klijent kreiran"};

// The client directory.
inline constexpr InlineText clients{"Clients", "Klientët", "Klijenti"};
inline constexpr InlineText clientDirectorySubtitle{
    "Client directory and balances", "Drejtoria e klientëve dhe bilancet", "Imenik klijenata i salda"};
inline constexpr InlineText importClients{"Import clients", "Importo klientët", "Uvezi klijente"};
// The Albanian and Serbian words agree in gender with the legal forms they stand for. For clients
// they would be Të gjithë and Svi, so this constant cannot serve as a general All.
inline constexpr InlineText allLegalForms{"All", "Të gjitha", "Sve"};
inline constexpr InlineText columnBusiness{"Business", "Biznesi", "Firma"};
inline constexpr InlineText columnUniqueNumber{"Unique number", "Numri unik", "Jedinstveni broj"};
inline constexpr InlineText columnVatNumber{"VAT number", "Numri i TVSH-së", "PDV broj"};
inline constexpr InlineText columnBank{"Bank", "Banka", "Banka"};
inline constexpr InlineText columnOpenInvoices{"Open invoices", "Faturat e hapura", "Otvorene fakture"};
inline constexpr InlineText columnStatus{"Status", "Statusi", "Status"};
// The forms agree with invoices, which are feminine in Serbian: 1 otvorena, 2 otvorene, 5
// otvorenih. They would be wrong for a masculine noun such as klijent.
inline constexpr CountedText openCount{{"%n open", "%n e hapur", "%n otvorena"}, {"%n open", "%n të hapura", "%n otvorenih"},
                                       "%n otvorene"};
// Masculine in Serbian, as is archived, since both describe klijent. Beside the feminine firma
// they would not agree.
inline constexpr InlineText active{"Active", "Aktiv", "Aktivan"};
inline constexpr InlineText openTheClient{"Open the client", "Hap klientin", "Otvori klijenta"};
inline constexpr InlineText archiveClient{"Archive", "Arkivo", "Arhiviraj"};
// Undoes archiveClient. Deleting has no such counterpart, which is why deleteClientWarning says it
// cannot be undone.
inline constexpr InlineText restoreClient{"Restore", "Rikthe", "Vrati"};
inline constexpr InlineText deleteClient{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText deleteClientWarning{
    "Delete this client and everything kept for it? This cannot be undone.",
    "Ta fshish këtë klient dhe gjithçka që mbahet për të? Kjo nuk kthehet më.",
    "Obrisati ovog klijenta i sve što se za njega vodi? Ovo se ne može poništiti."};
// The first half of a sentence: the trailing comma and space lead into alreadyOnFile, as in 3
// clients created, 2 already on file. In Serbian the same counts read 3 klijenta napravljena, 2
// već u listi, with the last form used for the 3.
inline constexpr CountedText clientsCreated{{"%n client created, ", "%n klient u krijua, ", "%n klijent napravljen, "},
                                            {"%n clients created, ", "%n klientë u krijuan, ", "%n klijenata napravljeno, "},
                                            "%n klijenta napravljena, "};
// Completes the sentence begun by clientsCreated, so it starts with the number and has no full
// stop. Serbian needs no third form, as its words do not change with the count.
inline constexpr CountedText alreadyOnFile{{"%n already on file", "%n ishte tashmë në listë", "%n već u listi"},
                                           {"%n already on file", "%n ishin tashmë në listë", "%n već u listi"}};
// A full sentence of its own, unlike the two halves above. It tells of clients that were on file
// and gained numbers from the list, not of new ones.
inline constexpr CountedText completedWithNumbers{
    {"%n already on file was completed with the new numbers.", "%n që ishte në listë u plotësua me numrat e rinj.",
     "%n koji je već bio u listi dopunjen je novim brojevima."},
    {"%n already on file were completed with the new numbers.", "%n që ishin në listë u plotësuan me numrat e rinj.",
     "%n koji su već bili u listi dopunjeni su novim brojevima."}};

// The company editor.
inline constexpr InlineText addCompany{"Add company", "Shto kompani", "Dodaj firmu"};
inline constexpr InlineText companyName{"Company name", "Emri i kompanisë", "Naziv firme"};
inline constexpr InlineText modules{"Modules", "Modulet", "Moduli"};
// addMenus bears this out: the entry of a module application is shown only when the menu context
// has that module.
inline constexpr InlineText menuFollowsModules{
    "The menu follows the modules.", "Menyja ndryshon sipas moduleve.", "Meni se menja prema modulima."};
inline constexpr InlineText companyDetails{"Company details", "Të dhënat e kompanisë", "Podaci firme"};
inline constexpr InlineText lineOfBusiness{"Line of business", "Lloji i biznesit", "Vrsta posla"};
inline constexpr InlineText taxRegime{"Tax regime", "Regjimi tatimor", "Poreski režim"};
inline constexpr InlineText tradeName{"Trade name", "Emri tregtar", "Trgovački naziv"};
inline constexpr InlineText representative{"Representative", "Përfaqësuesi", "Zastupnik"};
inline constexpr InlineText invoicePrefix{"Invoice prefix", "Prefiksi i faturave", "Prefiks fakture"};
inline constexpr InlineText invoiceDesign{"Invoice design", "Dizajni i faturës", "Dizajn fakture"};
inline constexpr InlineText invoiceFooter{"Invoice footer", "Fundi i faturës", "Podnožje fakture"};
inline constexpr InlineText invoiceFooterHelp{
    "Payment terms, a thank-you, legal text. Printed on every invoice.",
    "Kushtet e pagesës, falënderim, tekst ligjor. Printohet në çdo faturë.",
    "Uslovi plaćanja, zahvalnica, pravni tekst. Štampa se na svakoj fakturi."};
inline constexpr InlineText companySaved{"Company saved", "Kompania u ruajt", "Firma sačuvana"};
// Each language carries the same facts: an alert three months ahead for medicines, 5 days to
// report a firearm sale, and the same law and article numbers. A change in one of them has to be
// made three times, and the sector order of pharmacy, weapons and car rental is kept so that the
// texts can be compared line by line.
inline constexpr InlineText sectorHelp{
    "A pharmacy gets expiry dates and batches on purchases and an alert three months before a medicine "
    "expires (expired products must be destroyed, Law 04/L-190, art. 15). A gun shop gets the weapon's "
    "serial number and category on each sale and the buyer's ID and acquisition permit; every firearm "
    "sale is reported to the Police within 5 days (Law 05/L-022, art. 13). A rent-a-car gets the fleet, "
    "the rental contract as UA MIPT 11/2023 asks and a fiscal coupon on every return.",
    "Barnatorja merr afatin e skadimit dhe lotin te blerjet dhe njoftim tre muaj para se të skadojë bari "
    "(produktet e skaduara asgjësohen, Ligji 04/L-190, neni 15). Armëria merr numrin serik dhe kategorinë "
    "e armës te çdo shitje dhe numrin personal e lejen e blerjes së blerësit; çdo shitje arme i "
    "raportohet Policisë brenda 5 ditësh (Ligji 05/L-022, neni 13). Rent-a-car merr flotën, kontratën e "
    "qirasë sipas UA MIPT 11/2023 dhe kupon fiskal në çdo kthim.",
    "Apoteka dobija rok trajanja i seriju na nabavkama i upozorenje tri meseca pre isteka leka (istekli "
    "proizvodi se uništavaju, Zakon 04/L-190, čl. 15). Prodavnica oružja dobija serijski broj i "
    "kategoriju oružja na svakoj prodaji i lični broj i dozvolu za nabavku kupca; svaka prodaja oružja "
    "prijavljuje se Policiji u roku od 5 dana (Zakon 05/L-022, čl. 13). Rent-a-car dobija vozni park, "
    "ugovor o najmu po UA MIPT 11/2023 i fiskalni račun pri svakom povratku."};
// sectorHelp describes the other three sectors and says nothing of this one.
inline constexpr InlineText sectorGeneral{"General", "I përgjithshëm", "Opšta"};
// The three special sectors have the same words as traitPharmacy, traitWeapons and traitRentACar.
// Changing only one side would give a client one name in the editor and another on its pill.
inline constexpr InlineText sectorPharmacy{"Pharmacy", "Barnatore", "Apoteka"};
inline constexpr InlineText sectorWeapons{"Weapons (licensed)", "Armëri (me licencë)", "Oružje (licencirano)"};
inline constexpr InlineText sectorRentACar{"Rent a car", "Rent a car", "Rent a car"};
// The rates and limits return in the regime labels below, so they must agree. On a turnover of 40
// 000 € the presumptive tax is 1 200 € at 3 % or 3 600 € at 9 %, while real income takes 10 % of
// the profit instead. English writes 50 000 where Albanian and Serbian write 50.000, so a search
// for one spelling misses the others.
inline constexpr InlineText regimeHelp{
    "Real income: CIT 10 % on profit, QL and CD. Presumptive: 3 % (trade) or 9 % (services) of turnover "
    "up to 50 000 € a year, IL and PD. A company in VAT or past 30 000 € is on real income; a B.I. may "
    "stay presumptive. The voluntary switch to real income is applied for from 1 January to 28 February.",
    "Të ardhura reale: tatim 10 % në fitim, QL dhe CD. I paragjykuar: 3 % (tregti) ose 9 % (shërbime) e "
    "qarkullimit deri 50.000 €/vit, IL dhe PD. SH.P.K. në TVSH ose mbi 30.000 € kalon në të ardhura "
    "reale; B.I. mund të mbetet i paragjykuar edhe mbi prag. Aplikimi vullnetar për të ardhura reale: 1 "
    "janar – 28 shkurt.",
    "Realni prihod: porez 10 % na dobit, QL i CD. Paušalno: 3 % (trgovina) ili 9 % (usluge) prometa do "
    "50.000 €/god, IL i PD. D.O.O. u PDV-u ili preko 30.000 € prelazi na realni prihod; B.I. može ostati "
    "paušalno. Dobrovoljna prijava: 1. januar – 28. februar."};
// The regime that follows from the legal form when none is picked by hand. It names 9 % only;
// among these labels the 3 % rate appears just in regimeTrade. On 20 000 € of turnover that is 1
// 800 € against 600 €.
inline constexpr InlineText regimeAutoPresumptive{
    "By legal form: presumptive 9 % (B.I.)", "Sipas formës: i paragjykuar 9 % (B.I.)", "Po obliku: paušalno 9 % (B.I.)"};
// The counterpart for a company. It names no rate, which regimeReal gives as 10 % on profit.
inline constexpr InlineText regimeAutoReal{
    "By legal form: real income (company)", "Sipas formës: të ardhura reale (kompani)", "Po obliku: realni prihod (firma)"};
// The codes in brackets separate the two systems: QL and CD go with real income, IL and PD with
// both presumptive rates, as in regimeHelp.
inline constexpr InlineText regimeReal{
    "Real income · 10 % on profit (QL/CD)", "Të ardhura reale · 10 % në fitim (QL/CD)", "Realni prihod · 10 % na dobit (QL/CD)"};
inline constexpr InlineText regimeTrade{
    "Presumptive · 3 % of turnover, trade (IL/PD)", "I paragjykuar · 3 % e qarkullimit, tregti (IL/PD)",
    "Paušalno · 3 % prometa, trgovina (IL/PD)"};
// Differs from regimeTrade in the rate and the kind of work, so both have to stay in the label for
// the choice to be clear.
inline constexpr InlineText regimeServices{
    "Presumptive · 9 % of turnover, services (IL/PD)", "I paragjykuar · 9 % e qarkullimit, shërbime (IL/PD)",
    "Paušalno · 9 % prometa, usluge (IL/PD)"};

}  // namespace vt::companies_texts
