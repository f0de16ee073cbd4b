/*
 * Holds the wording of the settings feature as compile-time constants, grouped in nested
 * namespaces by the dialog or page that shows them. Each constant carries its three languages by
 * position, so two swapped strings still compile and show up only on screen. Some constants are
 * whole sentences, while others are pieces that end in a space or a separator and are meant to be
 * joined with more text. The groups repeat some words, so that one place can be reworded without
 * changing another.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the settings: English, Albanian, Serbian.
namespace vt::settings_texts {

// Kept outside the groups because it labels menu entries: both entries that lead to the settings
// route share it.
inline constexpr InlineText settings{"Settings", "Cilësimet", "Podešavanja"};
// The label of the menu entry for the install route.
inline constexpr InlineText installTheApp{"Install the app", "Instalo aplikacionin", "Instaliraj aplikaciju"};

// The add-ink dialog.
namespace ink {
inline constexpr InlineText addStamp{"Add the stamp", "Shto vulën", "Dodaj pečat"};
inline constexpr InlineText addSignature{"Add the signature", "Shto nënshkrimin", "Dodaj potpis"};
// Goes with bothNote below, which explains that one picture yields two separate results.
inline constexpr InlineText scanBoth{"Scan both at once", "Skano të dyja njëherësh", "Skeniraj oba odjednom"};
// Albanian has the same word here as for undo below, while English and Serbian differ, so the two
// cannot share one constant.
inline constexpr InlineText back{"Back", "Kthehu", "Nazad"};
inline constexpr InlineText close{"Close", "Mbyll", "Zatvori"};
inline constexpr InlineText bothNote{
    "Scan or upload once: the stamp and the signature are separated and cleaned on their own.",
    "Skano ose ngarko një herë: vula dhe nënshkrimi ndahen dhe pastrohen vetë.",
    "Skeniraj ili otpremi jednom: pečat i potpis se razdvajaju i čiste sami."};
inline constexpr InlineText upload{"Upload a photo", "Ngarko foto", "Otpremi fotografiju"};
// The formats are named in each language, so a change in what is accepted means editing three
// strings.
inline constexpr InlineText uploadNote{"PNG or JPG from this computer", "PNG ose JPG nga ky kompjuter",
                                       "PNG ili JPG sa ovog računara"};
inline constexpr InlineText phone{"Photograph with your phone", "Fotografo me telefon", "Fotografiši telefonom"};
// The promise that nothing stays on the phone is made again in capture::sent; the two have to stay
// in agreement.
inline constexpr InlineText phoneNote{
    "Scan the QR code, take the picture, it lands here. Nothing stays on the phone.",
    "Skano kodin QR, bëj foton, vjen këtu. Asgjë nuk mbetet në telefon.",
    "Skeniraj QR kod, slikaj, stiže ovde. Ništa ne ostaje na telefonu."};
inline constexpr InlineText camera{"Scan with the camera", "Skano me kamerë", "Skeniraj kamerom"};
inline constexpr InlineText cameraNote{"This device's camera; the paper is cut away by itself",
                                       "Kamera e kësaj pajisjeje; letra hiqet vetë",
                                       "Kamera ovog uređaja; papir se uklanja sam"};
inline constexpr InlineText draw{"Draw it", "Vizato", "Nacrtaj"};
inline constexpr InlineText drawNote{"With the mouse, a pen or a finger", "Me maus, stilolaps ose gisht",
                                     "Mišem, olovkom ili prstom"};
// Points the user to a file as the way out, so it fits only where a file can be chosen.
inline constexpr InlineText noCamera{"No camera on this device; choose a file instead.",
                                     "Kjo pajisje nuk ka kamerë; zgjidh një skedar.",
                                     "Ovaj uređaj nema kameru; izaberi datoteku."};
inline constexpr InlineText notAnImage{"That file is not an image.", "Ai skedar nuk është imazh.",
                                       "Ta datoteka nije slika."};
// The limit is written into the text in each language and does not follow a constant. If the
// accepted size changes, these three strings have to change with it.
inline constexpr InlineText pictureTooLarge{"That picture is larger than 4 MB.", "Ajo foto është më e madhe se 4 MB.",
                                            "Ta slika je veća od 4 MB."};
// Ends in a colon and a space so that a reason can be added directly: "The picture could not be
// processed: " followed by the cause. Without the space the two would run together.
inline constexpr InlineText notProcessed{"The picture could not be processed: ", "Fotoja nuk u përpunua: ",
                                         "Slika nije obrađena: "};
inline constexpr InlineText onlineOnly{"Available in the online version.", "E disponueshme në versionin online.",
                                       "Dostupno u onlajn verziji."};
// A beginning like notProcessed, with the reason to follow the final space.
inline constexpr InlineText captureFailed{"The phone capture could not start: ", "Fotografimi me telefon nuk nisi: ",
                                          "Fotografisanje telefonom nije počelo: "};
inline constexpr InlineText pointPhone{"Open the camera on your phone and point it at the code.",
                                       "Hape kamerën e telefonit dhe drejtoje te kodi.",
                                       "Otvori kameru telefona i usmeri je na kod."};
// Ends in a colon without a space, unlike the beginnings above, so a link joined directly to it
// would touch the colon.
inline constexpr InlineText orLink{"Or open this link on the phone:", "Ose hape këtë lidhje në telefon:",
                                   "Ili otvori ovaj link na telefonu:"};
inline constexpr InlineText waiting{"Waiting for the photo…", "Duke pritur foton…", "Čeka se fotografija…"};
// The 15 minutes are plain text and have to match how long a code really lasts; capture::expired
// is the message for a code past its time.
inline constexpr InlineText fifteenMinutes{"The code works for 15 minutes.", "Kodi vlen 15 minuta.",
                                           "Kod važi 15 minuta."};
inline constexpr InlineText signHere{"Sign here", "Nënshkruaj këtu", "Potpiši ovde"};
// Serbian uses the same word here as for page::deleteAccount, so a search for the Serbian text
// finds both.
inline constexpr InlineText clear{"Clear", "Pastro", "Obriši"};
inline constexpr InlineText undo{"Undo", "Kthehu", "Vrati"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText howItPrints{"How it will print", "Si do të shtypet", "Kako će se štampati"};
// The form that stands alone as a label. Inside a sentence Albanian needs another ending, "vulën"
// instead of "Vula", which is why capture::theStamp exists.
inline constexpr InlineText stamp{"Stamp", "Vula", "Pečat"};
// Likewise a label: the sentence form in Albanian is "nënshkrimin", held in capture::theSignature.
inline constexpr InlineText signature{"Signature", "Nënshkrimi", "Potpis"};
inline constexpr InlineText removePaper{"Remove the paper", "Hiqe letrën", "Ukloni papir"};
// Tells what removePaper does to the picture, so the two are best changed together.
inline constexpr InlineText removePaperNote{"The background becomes transparent, the ink stays.",
                                            "Sfondi bëhet transparent, boja mbetet.",
                                            "Pozadina postaje providna, mastilo ostaje."};
// Has the same wording as capture::chooseAnother, but belongs to the dialog and can change on its
// own.
inline constexpr InlineText chooseAnother{"Choose another", "Zgjidh tjetër", "Izaberi drugu"};
}  // namespace ink

// The capture page a phone or a computer opens from a capture link.
namespace capture {
inline constexpr InlineText title{"Photograph for Vantorel", "Fotografo për Vantorel", "Fotografiši za Vantorel"};
// This and the next two are the middle of the sentence framed by putBefore and putAfter. They
// start in lower case and stand in the object form, so they do not suit a heading.
inline constexpr InlineText theStamp{"the stamp", "vulën", "pečat"};
inline constexpr InlineText theSignature{"the signature", "nënshkrimin", "potpis"};
inline constexpr InlineText theBoth{"the stamp and the signature", "vulën dhe nënshkrimin", "pečat i potpis"};
// The three pieces join without further spaces: "Put " + "the stamp" + " on white paper in good
// light, …". The space at the end here and the one at the start of putAfter keep the words apart.
inline constexpr InlineText putBefore{"Put ", "Vendos ", "Stavi "};
// The word order works for the three languages because the object follows the verb in each. A new
// language with another order would need a whole sentence for each object.
inline constexpr InlineText putAfter{" on white paper in good light, fill the frame and take the picture.",
                                     " në letër të bardhë me dritë të mirë, mbushe kuadrin dhe bëj foton.",
                                     " na beli papir pri dobrom svetlu, popuni kadar i slikaj."};
inline constexpr InlineText take{"Take the picture", "Bëj foton", "Slikaj"};
inline constexpr InlineText send{"Send to the computer", "Dërgo te kompjuteri", "Pošalji na računar"};
inline constexpr InlineText chooseAnother{"Choose another", "Zgjidh tjetër", "Izaberi drugu"};
inline constexpr InlineText sent{"Sent. You can close this page; nothing was kept on this phone.",
                                 "U dërgua. Mund ta mbyllësh faqen; asgjë nuk mbeti në telefon.",
                                 "Poslato. Možeš zatvoriti stranicu; ništa nije ostalo na telefonu."};
// Sends the user back to the computer because a new code is started there, not on the phone.
inline constexpr InlineText expired{"This code has expired. Start again from the computer.",
                                    "Ky kod ka skaduar. Fillo prapë nga kompjuteri.",
                                    "Ovaj kod je istekao. Počni ponovo sa računara."};
// Another beginning: the reason is added after the final space.
inline constexpr InlineText couldNotSend{"Could not send: ", "Nuk u dërgua: ", "Slanje nije uspelo: "};
inline constexpr InlineText retry{"Retry", "Provo sërish", "Pokušaj ponovo"};
}  // namespace capture

// The settings page.
namespace page {
inline constexpr InlineText subtitle{"Your account and how the app looks.", "Llogaria jote dhe pamja e aplikacionit.",
                                     "Tvoj nalog i izgled aplikacije."};
// The capitals are typed into the strings, so a new translation has to be typed in capitals as
// well.
inline constexpr InlineText sections{"SECTIONS", "SEKSIONET", "SEKCIJE"};
// The label is just the verb; the text around the button has to say what will be deleted.
inline constexpr InlineText deleteAccount{"Delete", "Fshij", "Obriši"};
inline constexpr InlineText changeBank{"Change", "Ndrysho", "Promeni"};
// The server asks for a recent sign-in before a new password or address.
inline constexpr InlineText confirmTitle{"Confirm it's you", "Konfirmo që je ti", "Potvrdi da si to ti"};
// Says why the password is asked for again, and goes with the field label currentPassword.
inline constexpr InlineText confirmText{"For your security, type your current password to make this change.",
                                        "Për sigurinë tënde, shkruaj fjalëkalimin aktual për këtë ndryshim.",
                                        "Radi tvoje bezbednosti, unesi trenutnu lozinku za ovu promenu."};
inline constexpr InlineText currentPassword{"Current password", "Fjalëkalimi aktual", "Trenutna lozinka"};
// The button reads "Continue" although the constant is called confirm; confirmTitle already
// carries the word.
inline constexpr InlineText confirm{"Continue", "Vazhdo", "Nastavi"};
// The reason for the failure is added after the final space.
inline constexpr InlineText notUpdated{"The account was not updated: ", "Llogaria nuk u përditësua: ",
                                       "Nalog nije ažuriran: "};
}  // namespace page

// The install page.
namespace install {
inline constexpr InlineText back{"Back", "Kthehu", "Nazad"};
// Ends in a separator with a space on each side, so that another item can follow on the same line.
// Shown alone it would leave a loose dot at the end.
inline constexpr InlineText footer{"The same data on the web, Mac and Windows · ",
                                   "Të njëjtat të dhëna në web, Mac dhe Windows · ",
                                   "Isti podaci na webu, Macu i Windowsu · "};
inline constexpr InlineText downloads{"Downloads", "Shkarkime", "Preuzimanja"};
inline constexpr InlineText title{"VANTOREL on your computer.", "VANTOREL në kompjuterin tënd.",
                                  "VANTOREL na tvom računaru."};
// The Albanian text is written as two literals that the compiler joins. The space at the end of
// the first one keeps "të" and "dhëna" apart.
inline constexpr InlineText subtitle{
    "A real program for Mac and Windows, in its own window. Sign in with the same account and find the same data.",
    "Program i vërtetë për Mac dhe Windows, në dritaren e vet. Kyçesh me të njëjtën llogari dhe gjen të njëjtat të "
    "dhëna.",
    "Pravi program za Mac i Windows, u sopstvenom prozoru. Prijavi se istim nalogom i nađi iste podatke."};
inline constexpr InlineText windowsTitle{"Vantorel for Windows", "Vantorel për Windows", "Vantorel za Windows"};
// System, architecture and size are one fixed string. The size is not measured, so a larger or
// smaller installer means editing it in each language.
inline constexpr InlineText windowsNeeds{"Windows 10 or 11 · 64-bit · 16 MB", "Windows 10 ose 11 · 64-bit · 16 MB",
                                         "Windows 10 ili 11 · 64-bit · 16 MB"};
inline constexpr InlineText windowsButton{"Download for Windows (.exe)", "Shkarko për Windows (.exe)",
                                          "Preuzmi za Windows (.exe)"};
// The file name is the same in the three languages and has to match the name of the file the
// download delivers.
inline constexpr InlineText windowsStep1{"Download Vantorel-Setup.exe and open it.",
                                         "Shkarko Vantorel-Setup.exe dhe hape.",
                                         "Preuzmite Vantorel-Setup.exe i otvorite ga."};
// Button names and the system message stay in English in the translations too, for the user to
// compare with the screen. The escaped quotes are part of the shown text.
inline constexpr InlineText windowsStep2{
    "Click Next → Install → Finish. If \"Windows protected your PC\" appears: More info → Run anyway.",
    "Kliko Next → Install → Finish. Nëse del \"Windows protected your PC\": More info → Run anyway.",
    "Kliknite Next → Install → Finish. Ako se pojavi \"Windows protected your PC\": More info → Run anyway."};
inline constexpr InlineText windowsStep3{
    "Vantorel appears in Start and on the Desktop; it opens in its own window.",
    "Vantorel del në Start dhe në Desktop; hapet në dritaren e vet.",
    "Vantorel se pojavljuje u Start meniju i na Desktopu; otvara se u svom prozoru."};
inline constexpr InlineText macTitle{"Vantorel for Mac", "Vantorel për Mac", "Vantorel za Mac"};
// Built like windowsNeeds, with the size again typed by hand.
inline constexpr InlineText macNeeds{"macOS 12 or later · Apple Silicon · 15 MB",
                                     "macOS 12 ose më i ri · Apple Silicon · 15 MB",
                                     "macOS 12 ili noviji · Apple Silicon · 15 MB"};
inline constexpr InlineText macButton{"Download for Mac (.dmg)", "Shkarko për Mac (.dmg)", "Preuzmi za Mac (.dmg)"};
// Names the disk image as windowsStep1 names the installer; a renamed download means changing this
// too.
inline constexpr InlineText macStep1{"Download Vantorel.dmg and open it.", "Shkarko Vantorel.dmg dhe hape.",
                                     "Preuzmite Vantorel.dmg i otvorite ga."};
inline constexpr InlineText macStep2{"Drag Vantorel onto Applications.", "Tërhiq Vantorel te Applications.",
                                     "Prevucite Vantorel u Applications."};
// The path through the system settings is left in English in the three versions, as in
// windowsStep2.
inline constexpr InlineText macStep3{
    "The first time, if macOS blocks it: System Settings → Privacy & Security → Open Anyway.",
    "Herën e parë, nëse macOS e bllokon: System Settings → Privacy & Security → Open Anyway.",
    "Prvi put, ako ga macOS blokira: System Settings → Privacy & Security → Open Anyway."};
inline constexpr InlineText forThisComputer{"For this computer", "Për këtë kompjuter", "Za ovaj računar"};
// Typed in capitals like page::sections.
inline constexpr InlineText howToInstall{"HOW TO INSTALL", "SI INSTALOHET", "KAKO SE INSTALIRA"};
inline constexpr InlineText onYourPhone{"On your phone", "Në telefon", "Na telefonu"};
inline constexpr InlineText comingSoon{"Coming soon", "Së shpejti", "Uskoro"};
// The number two matches the two descriptions below, mainApp and receiptApp. Adding or dropping an
// app means changing the count in each language, and the text also promises an email.
inline constexpr InlineText phoneNote{
    "Two apps are coming to the App Store and Google Play. We will email you when they are out.",
    "Dy aplikacione vijnë në App Store dhe Google Play. Të njoftojmë me email kur të dalin.",
    "Dve aplikacije stižu na App Store i Google Play. Javićemo ti e-poštom kada izađu."};
inline constexpr InlineText mainApp{"The whole business on your phone: invoices, stock, reports.",
                                    "Gjithë biznesi në telefon: fatura, stoku, raportet.",
                                    "Ceo posao na telefonu: fakture, zalihe, izveštaji."};
inline constexpr InlineText receiptApp{"Fiscal receipts from a phone or tablet.", "Kuponi fiskal nga telefoni ose tableti.",
                                       "Fiskalni račun sa telefona ili tableta."};
}  // namespace install

}  // namespace vt::settings_texts
