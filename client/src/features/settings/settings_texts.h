#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the settings: English, Albanian, Serbian.
namespace vt::settings_texts {

inline constexpr InlineText settings{"Settings", "Cilësimet", "Podešavanja"};
inline constexpr InlineText installTheApp{"Install the app", "Instalo aplikacionin", "Instaliraj aplikaciju"};

// The add-ink dialog.
namespace ink {
inline constexpr InlineText addStamp{"Add the stamp", "Shto vulën", "Dodaj pečat"};
inline constexpr InlineText addSignature{"Add the signature", "Shto nënshkrimin", "Dodaj potpis"};
inline constexpr InlineText scanBoth{"Scan both at once", "Skano të dyja njëherësh", "Skeniraj oba odjednom"};
inline constexpr InlineText back{"Back", "Kthehu", "Nazad"};
inline constexpr InlineText close{"Close", "Mbyll", "Zatvori"};
inline constexpr InlineText bothNote{
    "Scan or upload once: the stamp and the signature are separated and cleaned on their own.",
    "Skano ose ngarko një herë: vula dhe nënshkrimi ndahen dhe pastrohen vetë.",
    "Skeniraj ili otpremi jednom: pečat i potpis se razdvajaju i čiste sami."};
inline constexpr InlineText upload{"Upload a photo", "Ngarko foto", "Otpremi fotografiju"};
inline constexpr InlineText uploadNote{"PNG or JPG from this computer", "PNG ose JPG nga ky kompjuter",
                                       "PNG ili JPG sa ovog računara"};
inline constexpr InlineText phone{"Photograph with your phone", "Fotografo me telefon", "Fotografiši telefonom"};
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
inline constexpr InlineText noCamera{"No camera on this device; choose a file instead.",
                                     "Kjo pajisje nuk ka kamerë; zgjidh një skedar.",
                                     "Ovaj uređaj nema kameru; izaberi datoteku."};
inline constexpr InlineText notAnImage{"That file is not an image.", "Ai skedar nuk është imazh.",
                                       "Ta datoteka nije slika."};
inline constexpr InlineText notProcessed{"The picture could not be processed: ", "Fotoja nuk u përpunua: ",
                                         "Slika nije obrađena: "};
inline constexpr InlineText onlineOnly{"Available in the online version.", "E disponueshme në versionin online.",
                                       "Dostupno u onlajn verziji."};
inline constexpr InlineText captureFailed{"The phone capture could not start: ", "Fotografimi me telefon nuk nisi: ",
                                          "Fotografisanje telefonom nije počelo: "};
inline constexpr InlineText pointPhone{"Open the camera on your phone and point it at the code.",
                                       "Hape kamerën e telefonit dhe drejtoje te kodi.",
                                       "Otvori kameru telefona i usmeri je na kod."};
inline constexpr InlineText orLink{"Or open this link on the phone:", "Ose hape këtë lidhje në telefon:",
                                   "Ili otvori ovaj link na telefonu:"};
inline constexpr InlineText waiting{"Waiting for the photo…", "Duke pritur foton…", "Čeka se fotografija…"};
inline constexpr InlineText fifteenMinutes{"The code works for 15 minutes.", "Kodi vlen 15 minuta.",
                                           "Kod važi 15 minuta."};
inline constexpr InlineText signHere{"Sign here", "Nënshkruaj këtu", "Potpiši ovde"};
inline constexpr InlineText clear{"Clear", "Pastro", "Obriši"};
inline constexpr InlineText undo{"Undo", "Kthehu", "Vrati"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText howItPrints{"How it will print", "Si do të shtypet", "Kako će se štampati"};
inline constexpr InlineText stamp{"Stamp", "Vula", "Pečat"};
inline constexpr InlineText signature{"Signature", "Nënshkrimi", "Potpis"};
inline constexpr InlineText removePaper{"Remove the paper", "Hiqe letrën", "Ukloni papir"};
inline constexpr InlineText removePaperNote{"The background becomes transparent, the ink stays.",
                                            "Sfondi bëhet transparent, boja mbetet.",
                                            "Pozadina postaje providna, mastilo ostaje."};
inline constexpr InlineText chooseAnother{"Choose another", "Zgjidh tjetër", "Izaberi drugu"};
}  // namespace ink

// The capture page a phone or a computer opens from a capture link.
namespace capture {
inline constexpr InlineText title{"Photograph for Vantorel", "Fotografo për Vantorel", "Fotografiši za Vantorel"};
inline constexpr InlineText theStamp{"the stamp", "vulën", "pečat"};
inline constexpr InlineText theSignature{"the signature", "nënshkrimin", "potpis"};
inline constexpr InlineText theBoth{"the stamp and the signature", "vulën dhe nënshkrimin", "pečat i potpis"};
inline constexpr InlineText putBefore{"Put ", "Vendos ", "Stavi "};
inline constexpr InlineText putAfter{" on white paper in good light, fill the frame and take the picture.",
                                     " në letër të bardhë me dritë të mirë, mbushe kuadrin dhe bëj foton.",
                                     " na beli papir pri dobrom svetlu, popuni kadar i slikaj."};
inline constexpr InlineText take{"Take the picture", "Bëj foton", "Slikaj"};
inline constexpr InlineText send{"Send to the computer", "Dërgo te kompjuteri", "Pošalji na računar"};
inline constexpr InlineText chooseAnother{"Choose another", "Zgjidh tjetër", "Izaberi drugu"};
inline constexpr InlineText sent{"Sent. You can close this page; nothing was kept on this phone.",
                                 "U dërgua. Mund ta mbyllësh faqen; asgjë nuk mbeti në telefon.",
                                 "Poslato. Možeš zatvoriti stranicu; ništa nije ostalo na telefonu."};
inline constexpr InlineText expired{"This code has expired. Start again from the computer.",
                                    "Ky kod ka skaduar. Fillo prapë nga kompjuteri.",
                                    "Ovaj kod je istekao. Počni ponovo sa računara."};
inline constexpr InlineText couldNotSend{"Could not send: ", "Nuk u dërgua: ", "Slanje nije uspelo: "};
inline constexpr InlineText retry{"Retry", "Provo sërish", "Pokušaj ponovo"};
}  // namespace capture

}  // namespace vt::settings_texts
