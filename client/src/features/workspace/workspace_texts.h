#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the workspace: English, Albanian, Serbian.
namespace vt::workspace_texts {

// Menu entries and client tabs.
inline constexpr InlineText overview{"Overview", "Përmbledhja", "Pregled"};
inline constexpr InlineText atkBooks{"ATK books", "Librat e shitjes dhe blerjes", "Knjige prodaje i nabavke"};
inline constexpr InlineText declarations{"Declarations", "Deklarimet", "Prijave"};
inline constexpr InlineText settings{"Settings", "Cilësimet", "Podešavanja"};

// The client frame.
inline constexpr InlineText clientMenu{"Client menu", "Menyja e klientit", "Meni klijenta"};
inline constexpr InlineText noSuchCompany{"Company not found", "Kompania nuk u gjet", "Firma nije pronađena"};

// The client header.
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

// The accountants section of a company's settings.
inline constexpr InlineText accountants{"Accountants", "Kontabilistët", "Računovođe"};
inline constexpr InlineText inviteAccepted{"Accepted", "E pranuar", "Prihvaćeno"};
inline constexpr InlineText invitePending{"Pending", "Në pritje", "Na čekanju"};
inline constexpr InlineText noOneInvited{"No one has been invited yet.", "Askush nuk është ftuar ende.",
                                         "Niko još nije pozvan."};
inline constexpr InlineText accessRemoved{"Access removed", "Qasja u hoq", "Pristup uklonjen"};

// The owner's own login to a client company.
inline constexpr InlineText clientAccess{"Client access", "Qasja e klientit", "Pristup klijenta"};
inline constexpr InlineText ownerOf{"The owner of ", "Pronari i ", "Vlasnik firme "};
inline constexpr InlineText ownerSeesOnly{
    " signs in at the same page with this email and sees only their own business: invoices, purchases, bank, "
    "payroll, deadlines.",
    " hyn në të njëjtën faqe me këtë email dhe sheh vetëm biznesin e vet: faturat, blerjet, bankën, pagat, afatet.",
    " se prijavljuje na istoj stranici ovim emailom i vidi samo svoj biznis: fakture, nabavke, banku, plate, rokove."};
inline constexpr InlineText noOwnerLogin{"The owner has no login yet.", "Pronari ende nuk ka hyrje.", "Vlasnik još nema prijavu."};
inline constexpr InlineText accessActive{"Access active: ", "Qasja aktive: ", "Pristup aktivan: "};
inline constexpr InlineText ownerEmail{"Owner's email", "Emaili i pronarit", "Email vlasnika"};
inline constexpr InlineText password{"Password", "Fjalëkalimi", "Lozinka"};
inline constexpr InlineText keepPassword{"leave blank to keep it", "lëre bosh që të mos ndryshohet", "ostavi prazno da ostane"};
inline constexpr InlineText generate{"Generate", "Gjenero", "Generiši"};
inline constexpr InlineText removeAccess{"Remove access", "Hiq qasjen", "Ukloni pristup"};
inline constexpr InlineText accessSaved{
    "Saved. Give the owner the email and the password.", "U ruajt. Jepi pronarit emailin dhe fjalëkalimin.",
    "Sačuvano. Daj vlasniku email i lozinku."};
inline constexpr InlineText handOverPassword{
    "Give the owner this password now; it is not shown again.",
    "Jepja pronarit këtë fjalëkalim tani; nuk shfaqet më.",
    "Daj vlasniku ovu lozinku sada; više se ne prikazuje."};
inline constexpr InlineText copy{"Copy", "Kopjo", "Kopiraj"};
inline constexpr InlineText copied{"Copied", "U kopjua", "Kopirano"};
inline constexpr InlineText done{"Done", "U krye", "Gotovo"};

// The client settings page and the company profile and stamp panels.
namespace client_settings {
inline constexpr InlineText administration{"Administration", "Administrimi", "Administracija"};
inline constexpr InlineText allowNegativeStock{"Allow selling without stock", "Lejo shitjen pa stok",
                                               "Dozvoli prodaju bez zaliha"};
inline constexpr InlineText allowNegativeStockNote{
    "Off, a sale stops at what the purchase book put on the shelf: the till, the agent and the invoice refuse "
    "the line. Switch it on only when goods arrive before their invoices.",
    "E fikur, shitja ndalet te ajo që libri i blerjeve ka vënë në raft: arka, agjenti dhe fatura e refuzojnë "
    "rreshtin. Ndize vetëm kur malli vjen para faturave të tij.",
    "Isključeno, prodaja staje na onome što je knjiga nabavki stavila na policu: kasa, agent i faktura odbijaju "
    "stavku. Uključite samo kada roba stiže pre svojih faktura."};
inline constexpr InlineText profileNote{
    "This client's profile, logo, stamp and signature, for the invoices it issues.",
    "Profili, logoja, vula dhe nënshkrimi i këtij klienti, për faturat që lëshon ai.",
    "Profil, logo, pečat i potpis ovog klijenta, za fakture koje izdaje."};
inline constexpr InlineText company{"Company", "Kompania", "Kompanija"};
inline constexpr InlineText stampAndSignature{"Stamp & signature", "Vula & Nënshkrimi", "Pečat i potpis"};
inline constexpr InlineText companyProfile{"Company profile", "Profili i kompanisë", "Profil kompanije"};
inline constexpr InlineText profileDetails{"The details printed on this company's invoices.",
                                           "Të dhënat që shfaqen në faturat e kësaj kompanie.",
                                           "Podaci koji se štampaju na fakturama ove kompanije."};
inline constexpr InlineText identity{"Identity", "Identiteti", "Identitet"};
inline constexpr InlineText printedOnEveryInvoice{"printed on every invoice", "shtypet në çdo faturë",
                                                  "štampa se na svakoj fakturi"};
inline constexpr InlineText companyName{"Company name", "Emri i kompanisë", "Naziv firme"};
inline constexpr InlineText nui{"NUI", "NUI", "NUI"};
inline constexpr InlineText fiscalNumber{"Fiscal number", "Numri fiskal", "Fiskalni broj"};
inline constexpr InlineText contact{"Contact", "Kontakti", "Kontakt"};
inline constexpr InlineText notPrinted{"for correspondence, not printed", "për korrespondencë, nuk shtypet",
                                       "za prepisku, ne štampa se"};
inline constexpr InlineText email{"Email", "Email", "Email"};
inline constexpr InlineText phone{"Phone", "Telefoni", "Telefon"};
inline constexpr InlineText address{"Address", "Adresa", "Adresa"};
inline constexpr InlineText printedAtTheFoot{"printed at the foot of the invoice", "shtypet në fund të faturës",
                                             "štampa se na dnu fakture"};
inline constexpr InlineText city{"City", "Qyteti", "Grad"};
inline constexpr InlineText saveChanges{"Save changes", "Ruaj ndryshimet", "Sačuvaj izmene"};
inline constexpr InlineText saved{"Saved", "U ruajt", "Sačuvano"};
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};
inline constexpr InlineText onTheInvoice{"On the invoice", "Si duket në faturë", "Na fakturi"};
inline constexpr InlineText invoice{"Invoice", "Faturë", "Faktura"};
inline constexpr InlineText onlyPrinted{
    "Only the name, NUI and address are printed; email and phone are kept for contact.",
    "Vetëm emri, NUI dhe adresa shtypen; emaili dhe telefoni ruhen për kontakt.",
    "Štampaju se samo naziv, NUI i adresa; email i telefon se čuvaju za kontakt."};
inline constexpr InlineText inkNote{
    "Printed on the invoices this company issues when the design shows signature lines: the signature on the "
    "line, the stamp beside it. Upload a photo, take one with the phone, scan or draw; the paper is removed.",
    "Shtypen në faturat që lëshon kjo kompani kur dizajni tregon vijat e nënshkrimit: nënshkrimi mbi vijë, vula "
    "pranë. Ngarko foto, fotografo me telefon, skano ose vizato; letra hiqet vetë.",
    "Štampaju se na fakturama koje izdaje ova kompanija kada dizajn prikazuje linije za potpis: potpis na liniji, "
    "pečat pored. Otpremite fotografiju, fotografišite telefonom, skenirajte ili nacrtajte; papir se uklanja."};
inline constexpr InlineText stamp{"Stamp", "Vula", "Pečat"};
inline constexpr InlineText signature{"Signature", "Nënshkrimi", "Potpis"};
inline constexpr InlineText addStamp{"Add the stamp", "Shto vulën", "Dodaj pečat"};
inline constexpr InlineText addSignature{"Add the signature", "Shto nënshkrimin", "Dodaj potpis"};
inline constexpr InlineText active{"Active", "Aktiv", "Aktivan"};
inline constexpr InlineText missing{"Missing", "Mungon", "Nedostaje"};
inline constexpr InlineText change{"Change", "Ndrysho", "Promeni"};
inline constexpr InlineText remove{"Remove", "Hiqe", "Ukloni"};
inline constexpr InlineText inkSaved{"Saved. It prints on the invoices.", "U ruajt. Shtypet në fatura.",
                                     "Sačuvano. Štampa se na fakturama."};
inline constexpr InlineText bothOnOneSheet{"Both on one sheet?", "Ke të dyja në një fletë?", "Oba na jednom listu?"};
inline constexpr InlineText bothOnOneSheetNote{
    "Scan or upload once: the stamp and the signature are separated and cleaned on their own.",
    "Skano ose ngarko një herë: vula dhe nënshkrimi ndahen dhe pastrohen vetë.",
    "Skeniraj ili otpremi jednom: pečat i potpis se razdvajaju i čiste sami."};
}  // namespace client_settings

// A client's page: its declarations and its tax-office books.
namespace client_page {
inline constexpr InlineText notInOffice{"This client is not in your office.", "Ky klient nuk është në zyrën tënde.",
                                        "Ovaj klijent nije u vašoj kancelariji."};
inline constexpr InlineText companies{"Companies", "Kompanitë", "Firme"};
inline constexpr InlineText presets{"Declaration presets (WM, WR)", "Konfigurimi i deklarimeve (WM, WR)",
                                    "Podešavanja prijava (WM, WR)"};
inline constexpr InlineText presetsNote{
    "Zero declarations, voluntary contributions, the employee list for WM.",
    "Deklarimet me zero, kontributet vullnetare, lista e punëtorëve për WM.",
    "Nulte prijave, dobrovoljni doprinosi, lista zaposlenih za WM."};
inline constexpr InlineText wmSetup{"WM setup", "Konfigurimi WM", "WM podešavanje"};
inline constexpr InlineText wrSetup{"WR setup", "Konfigurimi WR", "WR podešavanje"};
inline constexpr InlineText registerEmployees{"Register employees from Excel (name, personal no., gross pay)",
                                              "Regjistro punëtorët nga Excel (emri, nr. personal, paga bruto)",
                                              "Otpremi listu zaposlenih (Excel)"};
inline constexpr InlineText addRentContract{"Add a rent contract", "Shto kontratë qiraje", "Dodaj ugovor o zakupu"};
inline constexpr InlineText presetBoxes{"Preset boxes", "Kutitë e parazgjedhura", "Unapred podešene kućice"};
inline constexpr InlineText declareZero{"Declare with zero", "Deklaro me zero", "Prijavi sa nulom"};
inline constexpr InlineText declareZeroWages{"Declare wages with zero", "Deklaro pagat me zero",
                                             "Prijavi plate sa nulom"};
inline constexpr InlineText voluntary{"Voluntary contribution / other", "Kontribut vullnetar / të tjera",
                                      "Dobrovoljni doprinos / ostalo"};
inline constexpr InlineText declareWrZero{"Declare WR with zero", "Deklaro WR me zero", "Prijavi WR sa nulom"};
inline constexpr InlineText presetsNotSaved{"The presets were not saved. ", "Konfigurimi nuk u ruajt. ",
                                            "Podešavanja nisu sačuvana. "};
inline constexpr InlineText history{"Declaration history", "Historiku i deklarimeve", "Istorija prijava"};
inline constexpr InlineText searchDeclarations{"Search declarations…", "Kërko deklarime…", "Pretraži prijave…"};
inline constexpr InlineText allTypes{"All types", "Të gjitha llojet", "Sve vrste"};
inline constexpr CountedText boxes{{"%n box", "%n kuti", "%n polje"}, {"%n boxes", "%n kuti", "%n polja"}};
inline constexpr InlineText submitted{"Submitted", "Dorëzuar", "Predato"};
inline constexpr InlineText draft{"Draft", "Draft", "Nacrt"};
inline constexpr InlineText markSubmitted{"Mark as submitted", "Shëno si të dorëzuar", "Označi kao predato"};
inline constexpr InlineText backToDraft{"Back to draft", "Kthe në draft", "Vrati u nacrt"};
inline constexpr InlineText excel{"Excel", "Excel", "Excel"};
inline constexpr InlineText noDeclarations{"No declarations for this client yet.",
                                           "Ende asnjë deklaratë për këtë klient.",
                                           "Još nema prijava za ovog klijenta."};
inline constexpr InlineText statusNotSaved{"The status was not saved. ", "Statusi nuk u ruajt. ",
                                           "Status nije sačuvan. "};
inline constexpr InlineText booksProduced{"Books produced", "Librat e prodhuar", "Proizvedene knjige"};
inline constexpr InlineText produceBook{"Produce book", "Prodho libër", "Napravi knjigu"};
inline constexpr InlineText issuedInvoices{"Issued invoices", "Faturat e lëshuara", "Izdate fakture"};
inline constexpr InlineText salesBook{"Sales book", "Libri i shitjes", "Knjiga prodaje"};
inline constexpr InlineText purchaseBook{"Purchase book", "Libri i blerjes", "Knjiga nabavke"};
inline constexpr CountedText rows{{"%n row", "%n rresht", "%n red"}, {"%n rows", "%n rreshta", "%n redova"}, "%n reda"};
inline constexpr InlineText withVat{"TVSH", "TVSH", "TVSH"};
inline constexpr InlineText noVat{"no VAT", "pa TVSH", "bez PDV"};
inline constexpr InlineText noBooks{"No books for this client yet.", "Ende asnjë libër për këtë klient.",
                                    "Još nema knjiga za ovog klijenta."};
}  // namespace client_page

}  // namespace vt::workspace_texts
