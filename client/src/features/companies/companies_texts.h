#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the companies: English, Albanian, Serbian.
namespace vt::companies_texts {

// Menu entries and client tabs.
inline constexpr InlineText administration{"Administration", "Administrimi", "Administracija"};
inline constexpr InlineText companies{"Companies", "Kompanitë", "Firme"};
inline constexpr InlineText overview{"Overview", "Përmbledhja", "Pregled"};
inline constexpr InlineText openTheTill{"Open the till", "Hap arkën", "Otvori kasu"};
inline constexpr InlineText openTheVenue{"Open the venue", "Hap lokalin", "Otvori lokal"};
inline constexpr InlineText openTheAgentApp{"Open the agent app", "Hap agjentin", "Otvori agenta"};
inline constexpr InlineText openTheClinic{"Open the clinic", "Hap klinikën", "Otvori kliniku"};
inline constexpr InlineText atkBooks{"ATK books", "Librat e shitjes dhe blerjes", "Knjige prodaje i nabavke"};
inline constexpr InlineText declarations{"Declarations", "Deklarimet", "Prijave"};
inline constexpr InlineText settings{"Settings", "Cilësimet", "Podešavanja"};

// The modules a company can have: titles and subtitles.
inline constexpr InlineText accounting{"Accounting", "Llogaritaria", "Računovodstvo"};
inline constexpr InlineText sefTitle{"Fiscal till (SEF)", "Arka fiskale SEF", "Fiskalna kasa (SEF)"};
inline constexpr InlineText posTitle{"Shop till", "Shitja (dyqan)", "Prodavnica (kasa)"};
inline constexpr InlineText restTitle{"Venue", "Lokali", "Lokal"};
inline constexpr InlineText agentTitle{"Field agent", "Agjenti", "Terenski agent"};
inline constexpr InlineText clinicTitle{"Clinic", "Klinika", "Klinika"};
inline constexpr InlineText accountingSubtitle{
    "Books, VAT, declarations, payroll",
    "Librat, TVSH, deklarimet, pagat",
    "Knjige, PDV, prijave, plate"};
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
inline constexpr InlineText applicationsExplanation{
    "The company is created once Vantorel approves the application, usually the same day.",
    "Kompania krijohet pasi Vantorel e aprovon aplikimin, zakonisht brenda ditës.",
    "Firma se kreira kada Vantorel odobri prijavu, obično istog dana."};
inline constexpr InlineText rejected{"Rejected", "E refuzuar", "Odbijeno"};
inline constexpr InlineText underReview{"Under review", "Në shqyrtim", "Na pregledu"};
inline constexpr InlineText withdrawApplication{"Withdraw application", "Tërhiq aplikimin", "Povuci prijavu"};

// The client frame.
inline constexpr InlineText clientMenu{"Client menu", "Menyja e klientit", "Meni klijenta"};
inline constexpr InlineText noCompanyYet{"No company yet", "Ende asnjë kompani", "Još nema firme"};
inline constexpr InlineText noSuchCompany{"Company not found", "Kompania nuk u gjet", "Firma nije pronađena"};
inline constexpr InlineText noSuchCompanyHint{
    "This company does not exist or you have no access to it.",
    "Kjo kompani nuk ekziston ose nuk ke qasje në të.",
    "Ova firma ne postoji ili nemaš pristup njoj."};
inline constexpr InlineText addFirstCompany{
    "Add the first company you keep the books for.",
    "Shto kompaninë e parë që i mban librat.",
    "Dodaj prvu firmu čije knjige vodiš."};

// The client header.
inline constexpr InlineText archived{"Archived", "Arkivuar", "Arhiviran"};
inline constexpr InlineText newDeclaration{"New declaration", "Deklarim i ri", "Nova prijava"};
inline constexpr InlineText openAtk{"Open ATK (EDI)", "Hyr në ATK", "Otvori ATK"};
inline constexpr InlineText more{"More", "Më shumë", "Više"};

// The client menu.
inline constexpr InlineText allCompanies{"All companies", "Të gjitha kompanitë", "Sve firme"};
inline constexpr InlineText activeCompany{"Active company", "Kompania aktive", "Aktivna firma"};
inline constexpr InlineText searchTheMenu{"Search the menu…", "Kërko në meny…", "Pretraži meni…"};

// Office pages that first ask for the client.
inline constexpr InlineText forWhichClient{"For which client?", "Për cilin klient?", "Za kog klijenta?"};
inline constexpr InlineText typeNameOrNui{
    "Type the name or the NUI. Enter opens the first one.",
    "Shkruaj emrin ose numrin unik. Enter hap të parin.",
    "Upiši naziv ili NUI. Enter otvara prvog."};
inline constexpr InlineText searchClients{"Search clients…", "Kërko klientë…", "Pretraži klijente…"};
inline constexpr InlineText change{"Change", "Ndrysho", "Promeni"};

// Headings of the client tab groups.
inline constexpr InlineText groupGeneral{"General", "Të përgjithshme", "Opšte"};
inline constexpr InlineText groupItems{"Items", "Artikujt", "Artikli"};
inline constexpr InlineText groupSubjects{"Subjects", "Subjektet", "Subjekti"};
inline constexpr InlineText groupPurchases{"Purchases", "Blerjet", "Nabavke"};
inline constexpr InlineText groupSales{"Sales", "Shitjet", "Prodaja"};
inline constexpr InlineText groupFiscalisation{"Fiscalisation", "Fiskalizimi", "Fiskalizacija"};
inline constexpr InlineText groupPaymentsBank{"Payments & bank", "Pagesa & banka", "Plaćanja i banka"};
inline constexpr InlineText groupHumanResources{"Human resources", "Burimet njerëzore", "Ljudski resursi"};
inline constexpr InlineText groupAtk{"ATK", "ATK", "ATK"};

// The companies home.
inline constexpr InlineText openTheCompany{
    "Open the company and get to work.",
    "Hap kompaninë dhe fillo punën.",
    "Otvorite firmu i počnite s radom."};
inline constexpr InlineText companiesOpenOne{
    " companies · open one to work in it",
    " kompani · hap njërën për të punuar në të",
    " firmi · otvorite jednu da radite u njoj"};
inline constexpr InlineText officeBoard{"Office board", "Paneli i zyrës", "Tabla kancelarije"};
inline constexpr InlineText newClient{"New client", "Klient i ri", "Novi klijent"};
inline constexpr InlineText applyForACompany{"Apply for a company", "Apliko për kompani", "Prijavi firmu"};
inline constexpr InlineText noClientMatches{
    "No client matches.",
    "Asnjë klient s'përputhet.",
    "Nijedan klijent se ne poklapa."};
inline constexpr InlineText companiesNote{
    "Every company has its own menu, by the modules it uses. To add another, apply and Vantorel opens "
    "it after a check.",
    "Çdo kompani ka menynë e vet sipas moduleve që ka. Për të shtuar një tjetër, apliko dhe Vantorel "
    "e hap pasi e kontrollon.",
    "Svaka firma ima svoj meni prema modulima koje koristi. Za novu, prijavite se i Vantorel je "
    "otvara nakon provere."};

// Company cards and the first step.
inline constexpr InlineText registeredForVat{"Registered for VAT", "E regjistruar në TVSH", "U sistemu PDV-a"};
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
inline constexpr InlineText traitSefOnly{"SEF only", "Vetëm SEF", "Samo SEF"};
inline constexpr InlineText traitSefOnlyTip{
    "Sales come from the fiscal till; no hand-written invoices.",
    "Shitjet vijnë nga arka fiskale; pa fatura me dorë.",
    "Prodaja dolazi sa fiskalne kase; bez ručnih faktura."};
inline constexpr InlineText traitPharmacy{"Pharmacy", "Barnatore", "Apoteka"};
inline constexpr InlineText traitWeapons{"Weapons (licensed)", "Armëri (me licencë)", "Oružje (licencirano)"};
inline constexpr InlineText traitRentACar{"Rent a car", "Rent a car", "Rent a car"};
inline constexpr InlineText traitVat{"VAT", "TVSH", "PDV"};
inline constexpr InlineText traitNoVat{"No VAT", "Pa TVSH", "Bez PDV"};
inline constexpr InlineText traitStaff{" staff", " punëtorë", " radnika"};
inline constexpr InlineText traitRent{"Rent", "Qira", "Zakup"};
inline constexpr InlineText traitEmpty{"Nothing yet", "Ende asgjë", "Još ništa"};

// Company commands and the client-list import.
inline constexpr InlineText companiesUnreadable{
    "The company list could not be read, so nothing was imported. Try again.",
    "Lista e kompanive nuk u lexua, ndaj nuk u importua asgjë. Provo përsëri.",
    "Lista firmi nije pročitana, pa ništa nije uvezeno. Pokušajte ponovo."};
inline constexpr InlineText importClientsTitle{"Import clients", "Importo klientët", "Uvoz klijenata"};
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
inline constexpr InlineText minimal{"Minimal", "Minimale", "Minimalan"};
inline constexpr InlineText accent{"Accent colour", "Ngjyra", "Boja"};
inline constexpr InlineText ink{"Text colour", "Ngjyra e tekstit", "Boja teksta"};
inline constexpr InlineText hex{"Own colour (hex)", "Ngjyrë e juaja (hex)", "Sopstvena boja (hex)"};
inline constexpr InlineText showLogo{"Print the logo", "Shfaq logon", "Prikaži logo"};
inline constexpr InlineText logoSize{"Logo size", "Madhësia e logos", "Veličina logoa"};
inline constexpr InlineText signatures{"Signature lines (issued by / received by)", "Nënshkrimet (lëshoi / pranoi)",
                                       "Potpisi (izdao / primio)"};
inline constexpr InlineText remove{"Remove", "Hiqe", "Ukloni"};
inline constexpr InlineText changeLogo{"Change logo", "Ndrysho logon", "Promeni logo"};
inline constexpr InlineText addLogo{"Add logo", "Shto logon", "Dodaj logo"};
inline constexpr InlineText notAnImage{"That file is not an image.", "Ai skedar nuk është imazh.",
                                       "Ta datoteka nije slika."};
inline constexpr InlineText noLogo{"No logo yet. PNG or JPEG, up to 1 MB.", "Ende pa logo. PNG ose JPEG, deri në 1 MB.",
                                   "Još nema logoa. PNG ili JPEG, do 1 MB."};
inline constexpr InlineText tooLarge{"The image is larger than 1 MB.", "Imazhi është më i madh se 1 MB.",
                                     "Slika je veća od 1 MB."};
}  // namespace design

}  // namespace vt::companies_texts
