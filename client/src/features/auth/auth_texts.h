/*
 * Holds the fixed wording of the authentication pages and their error messages as compile-time
 * constants. Each constant lists its translations by position, so their order must be the same
 * everywhere. Some are only fragments of a sentence, to be joined with a value at run time, and
 * their leading or trailing spaces and punctuation are part of the text. The namespace keeps names
 * such as signIn and newPassword apart from the routes that are called the same.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of signing in: English, Albanian, Serbian.
namespace vt::auth_texts {

// Failures of the sign-in and account commands.
inline constexpr InlineText somethingWentWrong{
    "Something went wrong. Please try again.",
    "Diçka shkoi keq. Provo sërish.",
    "Nešto nije u redu. Pokušaj ponovo."};
// Names both fields together, so the message does not tell which of the two was wrong.
inline constexpr InlineText wrongEmailOrPassword{
    "Wrong email or password",
    "Email ose fjalëkalim i gabuar",
    "Pogrešan email ili lozinka"};
// Says that a new code has already been sent, so it is true only where a code really goes out
// along with the message.
inline constexpr InlineText confirmEmailFirst{
    "Confirm your email first. We sent you a new code.",
    "Konfirmoni fillimisht emailin. Ju dërguam një kod të ri.",
    "Prvo potvrdite email. Poslali smo vam novi kod."};
inline constexpr InlineText emailRegistered{
    "This email is already registered",
    "Ky email është i regjistruar",
    "Ovaj email je već registrovan"};
inline constexpr InlineText chooseALongerPassword{
    "Choose a longer password",
    "Zgjidh një fjalëkalim më të gjatë",
    "Izaberi dužu lozinku"};
// Kept apart from codeExpired because the remedy differs: a mistyped code can be entered again, an
// expired one has to be replaced.
inline constexpr InlineText wrongCode{"That code is not right", "Kodi nuk është i saktë", "Kod nije tačan"};
inline constexpr InlineText codeExpired{
    "That code has expired. Request a new one.",
    "Kodi ka skaduar. Kërko një të ri.",
    "Kod je istekao. Zatraži novi."};
inline constexpr InlineText noConnectionTryAgain{
    "No connection. Try again.",
    "Nuk ka lidhje. Provo sërish.",
    "Nema veze. Pokušaj ponovo."};

// The forgotten-password page.
inline constexpr InlineText backToSignIn{"Back to sign in", "Kthehu te hyrja", "Nazad na prijavu"};
inline constexpr InlineText checkYourEmail{"Check your email", "Kontrollo email-in", "Proveri email"};
inline constexpr InlineText resetLinkSent{
    "If an account exists with this email, the reset link was just sent to ",
    "Nëse ekziston llogari me këtë email, lidhja për rivendosje sapo u dërgua te ",
    "Ako nalog sa ovim emailom postoji, link je upravo poslat na "};
// Begins with the full stop that ends the previous fragment, so it cannot stand alone as a
// sentence.
inline constexpr InlineText openItAndSetPassword{
    ". Open it and set your new password.",
    ". Hape dhe vendos fjalëkalimin e ri.",
    ". Otvori ga i postavi novu lozinku."};
inline constexpr InlineText resetYourPassword{"Reset your password", "Rivendos fjalëkalimin", "Resetuj lozinku"};
inline constexpr InlineText resetSubtitle{
    "Enter the account's email; we send you a link for a new password.",
    "Shkruaj email-in e llogarisë; të dërgojmë një lidhje për fjalëkalim të ri.",
    "Upiši email naloga; šaljemo ti link za novu lozinku."};
inline constexpr InlineText sendTheLink{"Send the link", "Dërgo lidhjen", "Pošalji link"};

// The new-password page.
inline constexpr InlineText newPassword{"New password", "Fjalëkalimi i ri", "Nova lozinka"};
inline constexpr InlineText chooseNewPassword{
    "Choose a new password for your account.",
    "Zgjidh një fjalëkalim të ri për llogarinë tënde.",
    "Izaberi novu lozinku za svoj nalog."};
// The label for the second entry of the password; thePasswordsDoNotMatch is the message for when
// the two differ.
inline constexpr InlineText repeatThePassword{"Repeat the password", "Përsërite fjalëkalimin", "Ponovi lozinku"};
inline constexpr InlineText saveThePassword{"Save the password", "Ruaj fjalëkalimin", "Sačuvaj lozinku"};
inline constexpr InlineText thePasswordsDoNotMatch{
    "The passwords do not match",
    "Fjalëkalimet nuk përputhen",
    "Lozinke se ne poklapaju"};
inline constexpr InlineText passwordChanged{"Password changed", "Fjalëkalimi u ndryshua", "Lozinka promenjena"};

// The sign-in page.
inline constexpr InlineText welcomeBack{"Welcome back", "Mirë se u ktheve", "Dobro došli nazad"};
inline constexpr InlineText pickUpWhereYouLeftOff{
    "Pick up where you left off.",
    "Vazhdo aty ku e le.",
    "Nastavi gde si stao."};
inline constexpr InlineText password{"Password", "Fjalëkalimi", "Lozinka"};
inline constexpr InlineText forgotYourPassword{
    "Forgot your password?",
    "Harruat fjalëkalimin?",
    "Zaboravili ste lozinku?"};
inline constexpr InlineText signIn{"Sign in", "Kyçu", "Prijavi se"};
inline constexpr InlineText fillDemoAccount{"Fill demo account", "Plotëso llogarinë demo", "Popuni demo nalog"};
inline constexpr InlineText noAccountCreateOne{
    "No account yet? Create one",
    "Nuk ke llogari? Krijo një",
    "Nemaš nalog? Napravi ga"};

// The sign-up page, its details step and its code step.
inline constexpr InlineText enterTheCode{"Enter the code", "Shkruaj kodin", "Unesi kod"};
// A fragment that ends in a space for the address. The length of the code is written out in all
// three languages, so a code of another length means changing each of them.
inline constexpr InlineText codeSentTo{
    "We sent a six-digit code to ",
    "Të dërguam një kod gjashtëshifror në ",
    "Poslali smo šestocifreni kod na "};
inline constexpr InlineText createYourAccount{"Create your account", "Krijo llogarinë", "Napravi nalog"};
// The Albanian text is two adjacent literals, which the language joins into one string. A comma
// between them would turn the second half into the next translation and push the Serbian text out
// of its place.
inline constexpr InlineText signUpSubtitle{
    "Then you apply for your company and we open it once it is checked. We email you a code to confirm.",
    "Pastaj aplikon për kompaninë; ne e hapim pasi ta kontrollojmë. Kodin e konfirmimit ta dërgojmë "
    "me email.",
    "Zatim se prijavljuješ za firmu, a mi je otvaramo nakon provere. Šaljemo ti kod e-poštom."};
inline constexpr InlineText fullName{"Full name", "Emri i plotë", "Ime i prezime"};
inline constexpr InlineText phone{"Phone", "Telefoni", "Telefon"};
inline constexpr InlineText createAccount{"Create account", "Krijo llogari", "Napravi nalog"};
inline constexpr InlineText haveAccountSignIn{
    "Already have an account? Sign in",
    "Ke llogari? Kyçu",
    "Imaš nalog? Prijavi se"};
inline constexpr InlineText verificationCode{"Verification code", "Kodi i verifikimit", "Kod za verifikaciju"};
// The code itself is appended after the trailing space.
inline constexpr InlineText demoCodeIs{"Demo: the code is ", "Demo: kodi është ", "Demo: kod je "};
inline constexpr InlineText verify{"Verify", "Verifiko", "Potvrdi"};
// A fragment for a countdown: the remaining time follows the space, and any unit has to come with
// that value. The text without a countdown is sendANewCode.
inline constexpr InlineText newCodeIn{"Send a new code in ", "Kod i ri pas ", "Novi kod za "};
inline constexpr InlineText sendANewCode{"Send a new code", "Dërgo kod të ri", "Pošalji novi kod"};
inline constexpr InlineText useADifferentEmail{"Use a different email", "Përdor email tjetër", "Koristi drugi email"};
inline constexpr InlineText newCodeSent{"A new code is on its way", "Kodi i ri është nisur", "Novi kod je poslat"};
// Unlike emailRegistered, this one also tells the visitor what to do next, which is to sign in
// with the existing password.
inline constexpr InlineText emailHasAccount{
    "This email already has an account. Sign in with your password.",
    "Ky email ka llogari. Kyçu me fjalëkalimin tënd.",
    "Ovaj email već ima nalog. Prijavi se svojom lozinkom."};

// Around every sign-in page.
inline constexpr InlineText forBusinessesAndAccountingOffices{
    "For businesses and accounting offices in Kosovo",
    "Për bizneset dhe zyrat e llogaritarisë në Kosovë",
    "Za firme i knjigovodstvene kancelarije na Kosovu"};
inline constexpr InlineText encryptedConnection{"Encrypted connection", "Lidhje e enkriptuar", "Šifrovana veza"};
inline constexpr InlineText everyCompanyKeptApart{
    "Every company kept apart",
    "Çdo kompani e ndarë",
    "Svaka firma odvojeno"};
inline constexpr InlineText serversInTheEu{"Servers in the EU", "Serverë në BE", "Serveri u EU"};

}  // namespace vt::auth_texts
