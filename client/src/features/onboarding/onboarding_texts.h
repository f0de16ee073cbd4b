/*
 * Holds the wording of the onboarding pages as compile-time constants, one string per language in
 * a fixed order, so a swapped pair would show the wrong language without any compile error. There
 * are no placeholders: a sentence with a value in it is split into fragments, and the value goes
 * between or after them. Those fragments carry their own spaces and punctuation, which makes a
 * leading or trailing blank part of the text. A translation therefore has to keep the value in the
 * same place as the other two languages.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the onboarding: English, Albanian, Serbian.
namespace vt::onboarding_texts {

// The staff console's menu entry.
inline constexpr InlineText administration{"Administration", "Administrimi", "Administracija"};

// The welcome page.
inline constexpr InlineText signOut{"Sign out", "Dil", "Odjavi se"};
// The three step labels follow the course of a registration: the account comes first, then the
// company's data, and the approval last.
inline constexpr InlineText stepAccount{"Account", "Llogaria", "Nalog"};
inline constexpr InlineText stepCompany{"Company", "Kompania", "Firma"};
inline constexpr InlineText stepApproval{"Approval", "Aprovimi", "Odobrenje"};
// Ends in a comma and a blank because the name is appended directly.
inline constexpr InlineText welcomeGreeting{"Welcome, ", "Mirë se vini, ", "Dobro došli, "};
inline constexpr InlineText welcomeLine{
    "Register your business. Once approved you get straight to work.",
    "Regjistro biznesin tënd. Pas aprovimit hyn direkt në punë.",
    "Registrujte svoju firmu. Nakon odobrenja odmah počinjete s radom."};
// ARBK and NUI stay as they are in all three languages, being the register's own terms.
inline constexpr InlineText registryHint{
    "Start typing the name and pick it from the ARBK register: NUI, town and legal form fill in by themselves.",
    "Fillo ta shkruash emrin dhe zgjidhe nga regjistri i ARBK-së: NUI, qyteti dhe forma ligjore plotësohen vetë.",
    "Počnite da kucate ime i izaberite ga iz ARBK registra: NUI, grad i pravni oblik se popunjavaju sami."};
inline constexpr InlineText hasAccountant{"Do you have an accountant?", "A keni kontabilist?", "Imate li računovođu?"};
// Promises the invitation only after the company is opened; invitationWentTo confirms the same
// order to the staff, so the two have to agree.
inline constexpr InlineText accountantLine{
    "Enter their email; once the company is opened, we invite them to work inside it.",
    "Shkruaj email-in e tij; pasi ta hapim kompaninë, i dërgojmë ftesën të punojë brenda saj.",
    "Upiši njegov email; kad otvorimo firmu, šaljemo mu poziv da radi u njoj."};
inline constexpr InlineText accountantEmail{"Accountant's email", "Email-i i kontabilistit", "Email računovođe"};
// The same-day estimate also appears in underReviewBefore and sameDay; a change to it has to be
// made in all three.
inline constexpr InlineText reviewNotice{
    "Vantorel reviews the application and opens the company, usually the same day. We let you know by e-mail.",
    "Vantorel e shqyrton aplikimin dhe e hap kompaninë, zakonisht brenda ditës. Të njoftojmë me email.",
    "Vantorel pregleda prijavu i otvara firmu, obično istog dana. Obaveštavamo vas e-poštom."};
inline constexpr InlineText sendApplication{"Send application", "Dërgo aplikimin", "Pošalji prijavu"};
// Cannot be called "continue", which is a C++ keyword.
inline constexpr InlineText continueOn{"Continue", "Vazhdo", "Nastavi"};
// The full sentence, as opposed to applicationSentStep, which is the short label without the
// remark on approval.
inline constexpr InlineText applicationSent{
    "Application sent. The company is created once approved.",
    "Aplikimi u dërgua. Kompania krijohet pasi të aprovohet.",
    "Prijava je poslata. Firma se kreira kada bude odobrena."};
inline constexpr InlineText somethingWentWrong{"Something went wrong", "Diçka shkoi keq", "Nešto nije u redu"};

// The application pending page.
inline constexpr InlineText underReview{"Under review", "Kontrollohet", "Pregled"};
inline constexpr InlineText notAccepted{
    "The application was not accepted", "Aplikimi nuk u pranua", "Prijava nije prihvaćena"};
inline constexpr InlineText underReviewHeadline{
    "Your application is under review", "Aplikimi është në shqyrtim", "Prijava je na pregledu"};
// First half of a sentence that underReviewAfter completes, with the address in between: "We write
// to " + address + " as soon as it is ready; ...". Both halves bring their own blank next to the
// address.
inline constexpr InlineText underReviewBefore{
    "Vantorel checks the application and opens the company, usually the same day. We write to ",
    "Vantorel e kontrollon aplikimin dhe e hap kompaninë, zakonisht brenda ditës. Të shkruajmë te ",
    "Vantorel proverava prijavu i otvara firmu, obično istog dana. Pišemo na "};
inline constexpr InlineText underReviewAfter{
    " as soon as it is ready; then sign in here and find everything open.",
    " sapo të jetë gati; pastaj hyn këtu dhe gjen gjithçka të hapur.",
    " čim bude spremna; zatim se prijavite ovde i sve je otvoreno."};
// The contact address ends this text. No closing fragment follows, and the constant itself holds
// no final full stop.
inline constexpr InlineText refusedExplanation{
    "See the reason below. You can apply again with the correct data, or write to ",
    "Shih arsyen më poshtë. Mund të aplikosh sërish me të dhënat e sakta, ose të na shkruash te ",
    "Pogledajte razlog ispod. Možete se prijaviti ponovo sa tačnim podacima ili nam pisati na "};
// Adjacent literals join into one string, so each language here is two pieces, and the first piece
// must end in a blank or two words run together. Only the commas separate the languages: losing
// one would merge two translations and leave the last language without a text of its own.
inline constexpr InlineText whyReview{
    "Why a review? Every company on Vantorel issues documents with legal weight (invoices, fiscal coupons). A short "
    "check of the ARBK data keeps the platform clean for everyone.",
    "Pse shqyrtim? Çdo kompani në Vantorel lëshon dokumente me vlerë ligjore (fatura, kuponë fiskalë). Një kontroll i "
    "shkurtër i të dhënave të ARBK-së e mban platformën të pastër për të gjithë.",
    "Zašto pregled? Svaka firma na Vantorelu izdaje dokumente sa pravnom težinom (fakture, fiskalne kupone). Kratka "
    "provera ARBK podataka drži platformu čistom za sve."};
inline constexpr InlineText applicationSentStep{"Application sent", "Aplikimi u dërgua", "Prijava poslata"};
inline constexpr InlineText weHaveIt{"We have it", "E kemi marrë", "Primili smo je"};
inline constexpr InlineText sameDay{"Usually the same day", "Zakonisht brenda ditës", "Obično istog dana"};
inline constexpr InlineText companyOpens{"Company opens", "Kompania hapet", "Firma se otvara"};
inline constexpr InlineText weEmailYou{"We e-mail you", "Të shkruajmë me email", "Pišemo e-poštom"};
inline constexpr InlineText refresh{"Refresh", "Rifresko", "Osveži"};
inline constexpr InlineText withdrawApplication{"Withdraw application", "Tërhiq aplikimin", "Povuci prijavu"};
inline constexpr InlineText applyForCompany{"Apply for a company", "Apliko për kompani", "Prijavi firmu"};
// Names the platforms in the sentence itself, so a change in what is offered means editing all
// three languages.
inline constexpr InlineText downloadsSentence{
    "Meanwhile, download the program for Mac or Windows.",
    "Ndërkohë, shkarko programin për Mac ose Windows.",
    "U međuvremenu, preuzmi program za Mac ili Windows."};
inline constexpr InlineText download{"Download", "Shkarko", "Preuzmi"};

// The staff's review of company applications.
inline constexpr InlineText applicationsTab{"Applications", "Aplikimet", "Prijave"};
inline constexpr InlineText noApplications{"No applications", "Asnjë aplikim", "Nema prijava"};
inline constexpr InlineText approved{"Approved", "E aprovuar", "Odobreno"};
inline constexpr InlineText rejected{"Rejected", "E refuzuar", "Odbijeno"};
// Reads like underReview in English, but the Albanian and Serbian wordings differ, so the two
// constants cannot be merged.
inline constexpr InlineText inReview{"Under review", "Në shqyrtim", "Na pregledu"};
inline constexpr InlineText ownBusiness{"Own business", "Biznesi i vet", "Sopstvena firma"};
inline constexpr InlineText officeClient{"Office client", "Klient i zyrës", "Klijent kancelarije"};
inline constexpr InlineText registeredForVat{"Registered for VAT", "E regjistruar në TVSH", "U sistemu PDV-a"};
// One label covers both exempt and zero-rated businesses, so a reader of the review cannot tell
// the two apart by it.
inline constexpr InlineText vatExempt{"Exempt / 0 %", "Të liruara / 0 %", "Oslobođeno / 0 %"};
inline constexpr InlineText businessUnits{"Business units", "Njësitë e biznesit", "Poslovne jedinice"};
inline constexpr InlineText accountant{"Accountant", "Kontabilisti", "Računovođa"};
inline constexpr InlineText noCertificate{"No certificate", "Pa certifikatë", "Bez sertifikata"};
inline constexpr InlineText openCertificate{"Open certificate", "Hap certifikatën", "Otvori sertifikat"};
inline constexpr InlineText reject{"Reject", "Refuzo", "Odbij"};
inline constexpr InlineText approve{"Approve", "Aprovo", "Odobri"};
// This title and rejectTitle end in a blank and expect the name of the applying company after
// them.
inline constexpr InlineText approveTitle{"Approve the application for ", "Aprovo aplikimin për ", "Odobriti prijavu za "};
inline constexpr InlineText rejectTitle{"Reject the application for ", "Refuzo aplikimin për ", "Odbiti prijavu za "};
inline constexpr InlineText noteToApplicant{"Note to the applicant", "Shënim për aplikuesin", "Napomena podnosiocu"};
// The hint matters to whoever writes the note: it is not internal, and the applicant gets to read
// it.
inline constexpr InlineText noteHint{
    "Optional; shown to the applicant.", "Opsional; i shfaqet aplikuesit.", "Opciono; prikazuje se podnosiocu."};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
// A complete message, for an approval with nothing to append; invitationWentTo is the variant that
// also reports an invitation and needs its recipient at the end.
inline constexpr InlineText approvedDone{
    "Approved: the company was created.", "U aprovua: kompania u krijua.", "Odobreno: firma je kreirana."};
inline constexpr InlineText rejectedDone{"Rejected.", "U refuzua.", "Odbijeno."};
inline constexpr InlineText invitationWentTo{
    "The company is open and the invitation went to ", "Kompania u hap dhe ftesa i shkoi ",
    "Firma je otvorena, poziv je otišao na "};

// The invitation page.
inline constexpr InlineText invitationInvalid{
    "This invitation is no longer valid.", "Kjo ftesë nuk vlen më.", "Ovaj poziv više ne važi."};
inline constexpr InlineText invitationAsAccountant{
    "Invitation as accountant", "Ftesë si kontabilist", "Poziv za računovođu"};
// Opens a bracket that asAccountantOf closes, so the two are used together: inviter + " has
// invited you (" + invited address + ") to work as the accountant of " + company.
inline constexpr InlineText invitedYou{" has invited you (", " ju ka ftuar juve (", " vas je pozvao ("};
inline constexpr InlineText asAccountantOf{
    ") to work as the accountant of ", ") të operoni si kontabilist për kompaninë ", ") da radite kao računovođa firme "};
// Starts a chain of three fragments around two accounts: "You are signed in as " + current + ",
// but the invitation is for " + invited + ". Sign out and use that account."
inline constexpr InlineText signedInAs{"You are signed in as ", "Je kyçur si ", "Prijavljen si kao "};
inline constexpr InlineText butInvitationFor{
    ", but the invitation is for ", ", por ftesa është për ", ", a poziv je za "};
// The leading full stop ends the sentence begun by signedInAs, so this text cannot stand alone.
inline constexpr InlineText useThatAccount{
    ". Sign out and use that account.", ". Dil dhe hyr me atë llogari.", ". Odjavi se i uđi tim nalogom."};
// Wording for someone who already has an account; setPassword addresses someone whose account
// still needs a password.
inline constexpr InlineText signInToAccept{
    "Sign in with your account to accept", "Kyçu me llogarinë tënde për ta pranuar",
    "Prijavi se svojim nalogom da prihvatiš"};
inline constexpr InlineText setPassword{
    "Set a password for your account", "Vendos një fjalëkalim për llogarinë tënde", "Postavi lozinku za svoj nalog"};
inline constexpr InlineText fullName{"Full name", "Emri i plotë", "Ime i prezime"};
inline constexpr InlineText password{"Password", "Fjalëkalimi", "Lozinka"};
inline constexpr InlineText acceptInvitation{"Accept invitation", "Prano ftesën", "Prihvati poziv"};
// One message for both mistakes, so it does not say whether the email or the password was wrong.
inline constexpr InlineText wrongEmailOrPassword{
    "Wrong email or password", "Email ose fjalëkalim i gabuar", "Pogrešan email ili lozinka"};
// Complete in itself, yet it ends in a blank so that the company name and amongYourCompanies can
// follow: "Invitation accepted. " + company + " is among your companies."
inline constexpr InlineText invitationAccepted{"Invitation accepted. ", "Ftesa u pranua. ", "Poziv prihvaćen. "};
inline constexpr InlineText amongYourCompanies{
    " is among your companies.", " është te kompanitë e tua.", " je među tvojim firmama."};

}  // namespace vt::onboarding_texts
