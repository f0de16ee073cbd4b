/*
 * Supplies the wording of the fiscalisation screens as compile-time constants, with no logic of
 * its own. Each constant bundles one phrase in English, Albanian and Serbian, in that order, and
 * the order is what ties a string to its language. Some constants are whole sentences, while
 * others are fragments that end or begin with a space or a dot separator because the calling code
 * puts a value next to them. Several come in sets that describe the alternatives of one state,
 * such as a switch being on or off or a step being done or open, so a change to one usually needs
 * a look at its siblings. Being inline constexpr, they can be included from many sources without
 * duplicate definitions.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the fiscalisation page, its guide and status cards, the
// request dialogs and the staff's requests tab: English, Albanian, Serbian.
namespace vt::fiscal_screen_texts {

// Shared.
inline constexpr InlineText required{"Required", "E detyrueshme", "Obavezno"};
// The strings are positional: swapping two of them still compiles and shows the wrong language.
// Serbian is written in Latin letters, and characters such as ž and ë lie outside ASCII, so the
// encoding must survive any edit.
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText pending{"Pending", "Në pritje", "Na čekanju"};
inline constexpr InlineText accepted{"Accepted", "I pranuar", "Prihvaćeno"};
// Display label only. FiscalScreen keeps its environment_ as the code "test", so rewording this or
// the next label must not be mistaken for changing the stored value.
inline constexpr InlineText production{"Production", "Prodhimi", "Produkcija"};
inline constexpr InlineText atkTest{"ATK test", "Testi i ATK-së", "ATK test"};
// This and the next label are the two answers to whereHeading in the till request.
inline constexpr InlineText onDesktop{"On a computer (Mac/Windows)", "Në kompjuter (Mac/Windows)",
                                      "Na računaru (Mac/Windows)"};
inline constexpr InlineText onPhone{"On a phone or tablet", "Në telefon ose tablet", "Na telefonu ili tabletu"};
// The waiting time is part of the sentence in three languages; when the promise changes, change it
// in each of them.
inline constexpr InlineText vantorelOnIt{"Vantorel is on it; usually 1–3 working days",
                                         "Vantorel po merret me këtë; zakonisht 1–3 ditë pune",
                                         "Vantorel radi na tome; obično 1–3 radna dana"};
// Names the same number as numberFromAtk, but by the place where the business finds it. The
// staff's label names who issued it instead.
inline constexpr InlineText fiscalisationNumberFromEdi{"Fiscalisation number (from EDI)",
                                                       "Numri i fiskalizimit (nga EDI)",
                                                       "Broj fiskalizacije (iz EDI)"};
inline constexpr InlineText exportSefLog{"Export the SEF log", "Eksporto librin e SEF-it", "Izvezi SEF dnevnik"};

// The page.
inline constexpr InlineText technicalRegistration{"Technical registration (Vantorel only)",
                                                  "Regjistrimi teknik (vetëm Vantorel)",
                                                  "Tehnička registracija (samo Vantorel)"};
// Adjacent literals are joined by the compiler with nothing between them, so the space before each
// closing quote is what separates the words ("citizen" follows "the "). The comma ends a language:
// dropping one would glue two translations together and move the later one a place forward.
inline constexpr InlineText introduction{
    "Fiscal coupons for sales to final consumers, signed and reported to ATK in real time, with the QR code the "
    "citizen scans.",
    "Kuponë fiskalë për shitjet te konsumatori final, të nënshkruar dhe të raportuar te ATK në kohë reale, me kodin "
    "QR që qytetari e skanon.",
    "Fiskalni računi za prodaju krajnjim kupcima, potpisani i prijavljeni ATK-u u realnom vremenu, sa QR kodom koji "
    "građanin skenira."};
// Describes a temporary state: only the test environment is usable until certification. It agrees
// with FiscalScreen, whose environment_ starts as "test", and with need4, which also tells the
// user to begin there.
inline constexpr InlineText certificationInProgress{
    "The SEF certification by ATK is in progress. Until it is granted, only the ATK test environment can be used; "
    "production is switched on afterwards.",
    "Certifikimi i SEF-it nga ATK është në proces. Deri sa të jepet, mund të përdoret vetëm ambienti test i ATK-së; "
    "prodhimi ndizet më pas.",
    "Sertifikacija SEF-a kod ATK-a je u toku. Dok se ne dobije, može se koristiti samo ATK test okruženje; "
    "produkcija se uključuje posle."};
// A heading for a till that already exists. The similar constant further down, registered, is a
// full sentence with a full stop, suited to reporting that a registration has just succeeded.
inline constexpr InlineText pointOfSaleRegistered{"Point of sale registered", "Pika e shitjes e regjistruar",
                                                  "Prodajno mesto registrovano"};
inline constexpr InlineText environment{"Environment", "Ambienti", "Okruženje"};
inline constexpr InlineText sefIdentifier{"SEF identifier", "Nr. identifikues i SEF", "SEF identifikator"};
inline constexpr InlineText unitNumber{"Unit number", "Numri i njësisë", "Broj jedinice"};
inline constexpr InlineText posNumber{"POS number", "Numri i POS-it", "POS broj"};
inline constexpr InlineText operatorEmployee{"Operator (employee)", "Operatori (punëtori)", "Operater (zaposleni)"};
inline constexpr InlineText location{"Location of the point of sale", "Vendi i pikës së shitjes",
                                     "Lokacija prodajnog mesta"};
inline constexpr InlineText signedCertificate{"Signed certificate (PEM)", "Certifikata e nënshkruar (PEM)",
                                              "Potpisani sertifikat (PEM)"};
// Ends without a space, unlike fragments such as step3Unit, so code that puts a number after it
// has to add the separator: "Coupon no." and 7 would otherwise read "Coupon no.7".
inline constexpr InlineText couponNo{"Coupon no.", "Kuponi nr.", "Račun br."};
inline constexpr InlineText registerPointOfSale{"Register the point of sale", "Regjistro pikën e shitjes",
                                                "Registruj prodajno mesto"};
// The verb, not the noun: Albanian "Regjistro" and Serbian "Registruj" are commands, so it fits an
// action and not the name of a list.
inline constexpr InlineText registerTitle{"Register", "Regjistro", "Registruj"};
inline constexpr InlineText uploadKeys{"Upload key and certificate (PEM)", "Ngarko çelësin dhe certifikatën (PEM)",
                                       "Otpremi ključ i sertifikat (PEM)"};
// The explanation for the import choice being on; uploadKeysOff is its counterpart. "Two PEM
// files" matches the form's two text areas, one for the private key and one for the certificate.
// Albanian and Serbian address the reader in the informal singular here, a tone to keep in new
// texts.
inline constexpr InlineText uploadKeysOn{
    "If you already registered with ATK's onboarder tool, paste the two PEM files it exported.",
    "Nëse je regjistruar tashmë me mjetin e regjistrimit të ATK-së, ngjit dy skedarët PEM që ai eksportoi.",
    "Ako si se već registrovao ATK-ovim alatom za registraciju, nalepi dva PEM fajla koja je izvezao."};
// Shown wording for the other position of the same choice, where the user pastes nothing. It makes
// a promise about where the key is created and kept, so it has to be revised if the handling of
// keys on the server ever changes.
inline constexpr InlineText uploadKeysOff{
    "The key is generated on our server, ATK signs the certificate. The key never leaves the server.",
    "Çelësi krijohet në serverin tonë, ATK e nënshkruan certifikatën. Çelësi nuk del kurrë nga serveri.",
    "Ključ se pravi na našem serveru, ATK potpisuje sertifikat. Ključ nikad ne napušta server."};
inline constexpr InlineText privateKey{"Private key (PEM)", "Çelësi privat (PEM)", "Privatni ključ (PEM)"};
// The menu path stays in Albanian in all three languages, since the reader has to find those exact
// words in EDI. The same path appears in need2 and guideHint1After; if the menu is renamed, the
// three change together.
inline constexpr InlineText ediHint{"EDI → Fiskalizimi → Kërkesë për Fiskalizim gives this number.",
                                    "EDI → Fiskalizimi → Kërkesë për Fiskalizim e jep këtë numër.",
                                    "EDI → Fiskalizimi → Kërkesë për Fiskalizim daje ovaj broj."};
inline constexpr InlineText applicationId{"Application ID", "ID e aplikacionit", "ID aplikacije"};
// Tells the user that blank is a valid answer, in line with the form's check, which takes a blank
// or a whole number: "" and "12" pass, "12a" does not. Making the field mandatory would make the
// last sentence untrue.
inline constexpr InlineText applicationIdHint{
    "The number ATK gives the software: for testing it is in the request e-mail. Empty = Vantorel's.",
    "Numri që jep ATK për programin: në testim gjendet te emaili i kërkesës. Bosh = ai i Vantorel-it.",
    "Broj koji ATK daje programu: za testiranje je u e-mailu zahteva. Prazno = Vantorel-ov."};
inline constexpr InlineText registered{"Point of sale registered with ATK.", "Pika e shitjes u regjistrua te ATK.",
                                       "Prodajno mesto registrovano kod ATK."};
inline constexpr InlineText whatYouNeed{"What you need", "Çfarë të duhet", "Šta ti treba"};
// The four need texts carry no number or bullet of their own, so any marker has to come from the
// code that lays them out.
inline constexpr InlineText need1{"The company's NUI, already on the company.", "NUI i kompanisë, tashmë te kompania.",
                                  "NUI firme, već upisan na firmi."};
inline constexpr InlineText need2{"The fiscalisation number: in EDI, menu Fiskalizimi, \"Kërkesë për Fiskalizim\".",
                                  "Numri i fiskalizimit: në EDI, menyja Fiskalizimi, \"Kërkesë për Fiskalizim\".",
                                  "Broj fiskalizacije: u EDI, meni Fiskalizimi, \"Kërkesë për Fiskalizim\"."};
// The advice "1 and 1" agrees with the form's fallback: a unit or till field that holds no number
// is read as 1, so leaving both empty gives the same result as following this line.
inline constexpr InlineText need3{"Unit number and POS number: 1 and 1 for a single point of sale.",
                                  "Numri i njësisë dhe numri i POS-it: 1 dhe 1 për një pikë të vetme shitjeje.",
                                  "Broj jedinice i POS broj: 1 i 1 za jedno prodajno mesto."};
inline constexpr InlineText need4{"Start in the ATK test environment; switch to production once the coupons verify.",
                                  "Fillo në ambientin test të ATK-së; kalo në prodhim sapo kuponët të verifikohen.",
                                  "Počni u ATK test okruženju; pređi na produkciju kad se računi potvrde."};

// The guide card.
inline constexpr InlineText howToGetFiscalised{"How to get fiscalised", "Si të fiskalizohesh",
                                               "Kako do fiskalizacije"};
// The count is spelled out in words in each language and matches guideStep1 to guideStep4. Adding
// or removing a guide step means editing this sentence too.
inline constexpr InlineText fourSteps{"Four steps, in order; each turns green when done.",
                                      "Katër hapa, me radhë; secili bëhet i gjelbër kur kryhet.",
                                      "Četiri koraka, redom; svaki pozeleni kad je gotov."};
inline constexpr InlineText guideStep1{"Request for fiscalisation in EDI", "Kërkesa për fiskalizim në EDI",
                                       "Zahtev za fiskalizaciju u EDI"};
// First half of a sentence split around an inserted piece. The trailing space belongs here, while
// the second half opens with a colon, so the piece itself needs no padding: "At " + X + ":
// Fiskalizimi → …" reads "At X: Fiskalizimi → …".
inline constexpr InlineText guideHint1Before{"At ", "Te ", "Na "};
inline constexpr InlineText guideHint1After{
    ": Fiskalizimi → Kërkesë për Fiskalizim. ATK gives the unique fiscalisation code; write it here.",
    ": Fiskalizimi → Kërkesë për Fiskalizim. ATK jep kodin unik të fiskalizimit; shkruaje këtu.",
    ": Fiskalizimi → Kërkesë për Fiskalizim. ATK daje jedinstveni kod fiskalizacije; upiši ga ovde."};
inline constexpr InlineText guideStep2{"Unit number from ARBK", "Numri i njësisë nga ARBK", "Broj jedinice iz ARBK"};
// The value 1 for a single unit is also what the form assumes when its unit field holds no number,
// so hint and default must stay equal.
inline constexpr InlineText guideHint2{
    "The number of the business unit (the shop) in the ARBK register; 1 for a single unit.",
    "Numri i njësisë së biznesit (dyqanit) në regjistrin e ARBK-së; 1 për një njësi të vetme.",
    "Broj poslovne jedinice (radnje) u ARBK registru; 1 za jednu jedinicu."};
inline constexpr InlineText guideStep3{"Register the point of sale", "Regjistro pikën e shitjes",
                                       "Registruj prodajno mesto"};
// "Below" depends on the page order: the guide has to stand above the form for the sentence to be
// true. "Prefilled" covers the code only as far as the number field was blank, because going to
// the form leaves an already typed number alone.
inline constexpr InlineText guideHint3{
    "The form below, prefilled with the code and the unit; ATK signs the certificate of this till.",
    "Formulari më poshtë, i plotësuar me kodin dhe njësinë; ATK nënshkruan certifikatën e kësaj arke.",
    "Obrazac ispod, popunjen kodom i jedinicom; ATK potpisuje sertifikat ove kase."};
// Differs from step4 of the status card, which names the result ("First receipt") while this one
// gives an instruction. The guide and the status card have separate sets of four steps, and their
// numbers do not describe the same work.
inline constexpr InlineText guideStep4{"Print the first coupon", "Shtyp kuponin e parë", "Odštampaj prvi račun"};
inline constexpr InlineText guideHint4{"Issue a sales invoice with its fiscal coupon and check the QR at ATK.",
                                       "Lësho një faturë shitjeje me kuponin fiskal dhe kontrollo QR-në te ATK.",
                                       "Izdaj izlaznu fakturu sa fiskalnim računom i proveri QR kod ATK-a."};
inline constexpr InlineText uniqueCode{"Unique fiscalisation code", "Kodi unik i fiskalizimit",
                                       "Jedinstveni kod fiskalizacije"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText openEdi{"Open EDI", "Hap EDI", "Otvori EDI"};
// Wording for the move that FiscalScreen::goToForm performs. That call takes the code along, so a
// number entered in the guide need not be typed a second time.
inline constexpr InlineText goToForm{"Go to the form", "Shko te formulari", "Idi na obrazac"};
inline constexpr InlineText issueSale{"Issue a sale", "Lësho një shitje", "Izdaj prodaju"};

// The status card.
inline constexpr InlineText statusTitle{"Fiscalisation (ATK)", "Fiskalizimi (ATK)", "Fiskalizacija (ATK)"};
// The three stage names form one set. Two of them have an explanatory note, noteInTest and
// noteUnderReview; the live stage has none here.
inline constexpr InlineText stageLive{"Live", "Aktiv", "Aktivno"};
inline constexpr InlineText stageInTest{"In test", "Në provë", "Na probi"};
inline constexpr InlineText stageUnderReview{"Under review", "Në shqyrtim", "U obradi"};
// Tells the reader there is nothing to fill in, which fits the face that shows the status card
// without the registration form. Reusing it beside input fields would contradict them.
inline constexpr InlineText statusIntroduction{
    "Vantorel handles the registration with ARBK and ATK for you. Here you see where it stands; there is nothing for "
    "you to fill in.",
    "Vantorel e kryen regjistrimin te ARBK dhe ATK për ty. Këtu sheh ku është puna; nuk ke asgjë për të plotësuar.",
    "Vantorel obavlja registraciju kod ARBK i ATK za tebe. Ovde vidiš dokle je stiglo; nemaš šta da popunjavaš."};
inline constexpr InlineText step1{"Business certificate", "Certifikata e biznesit", "Sertifikat firme"};
// This and step1Missing are alternatives for one line: the certificate either came with the
// application or is still owed.
inline constexpr InlineText step1Sent{"Sent with the application", "Dërguar me aplikimin", "Poslato uz prijavu"};
// Open-ended on purpose of grammar: it stops after "to " and needs a destination behind it, so it
// must not be displayed alone.
inline constexpr InlineText step1Missing{"Missing: send it to ", "Mungon: dërgoje te ", "Nedostaje: pošalji na "};
inline constexpr InlineText step2{"Unit at ARBK and request at ATK", "Njësia te ARBK dhe kërkesa te ATK",
                                  "Jedinica kod ARBK i zahtev kod ATK"};
// Prefix for the number once it is known; with 123 it reads "Fiscalisation number: 123". Without a
// number, the colon would be left hanging.
inline constexpr InlineText step2Code{"Fiscalisation number: ", "Numri i fiskalizimit: ", "Broj fiskalizacije: "};
inline constexpr InlineText applyForFiscalisation{"Apply for fiscalisation", "Apliko për fiskalizim",
                                                  "Prijavi se za fiskalizaciju"};
inline constexpr InlineText step3{"Till registered with ATK", "Arka e regjistruar te ATK", "Kasa registrovana kod ATK"};
// Prefix with its own trailing space, so unit 3 gives "Unit 3" without extra padding. Use
// unitNumber for a caption, as that one is complete in itself.
inline constexpr InlineText step3Unit{"Unit ", "Njësia ", "Jedinica "};
inline constexpr InlineText step3NoTill{"Opens once ATK accepts the request", "Hapet pasi ATK ta pranojë kërkesën",
                                        "Otvara se kad ATK prihvati zahtev"};
inline constexpr InlineText applyForPos{"Apply for a POS (till)", "Apliko për POS (arkë)", "Prijavi POS (kasu)"};
// A suffix: the leading space and dot set it off from the text before it, as in "Till 2 · pending
// …". posRegistered is the matching suffix for the finished state, so both must keep the same
// separator.
inline constexpr InlineText posPending{" · pending with Vantorel", " · në pritje te Vantorel", " · čeka kod Vantorela"};
inline constexpr InlineText posRegistered{" · registered", " · e regjistruar", " · registrovano"};
inline constexpr InlineText step4{"First receipt", "Kuponi i parë", "Prvi račun"};
// First of three alternatives for the last step: receipts already flow, the till is ready but
// staff still need a PIN, or there is no till yet. The names say which case is which; the texts
// are not meant to be combined.
inline constexpr InlineText step4Issued{"Receipts are issued and reported to ATK", "Kuponët dalin dhe raportohen te ATK",
                                        "Računi se izdaju i prijavljuju ATK-u"};
inline constexpr InlineText step4TillReady{"Next: add the employees and give them a PIN at the till",
                                           "Hapi tjetër: shto punëtorët dhe jepu PIN te arka",
                                           "Sledeće: dodaj radnike i daj im PIN na kasi"};
inline constexpr InlineText step4NoTill{"Ring up a sale at the till and the receipt comes out with a QR",
                                        "Lëshon një shitje te arka dhe kuponi del me QR",
                                        "Napravi prodaju na kasi i račun izlazi sa QR kodom"};
inline constexpr InlineText employees{"Employees", "Punëtorët", "Radnici"};
inline constexpr InlineText tillStaff{"Till staff", "Punëtorët e arkës", "Osoblje kase"};
// Goes with stageInTest. The key point to keep in a rewording is that receipts come out but do not
// count, since a printed receipt could otherwise be taken for a valid one.
inline constexpr InlineText noteInTest{
    "The till is on ATK's test environment: receipts come out but do not count yet. Vantorel moves it to production "
    "after verification.",
    "Arka është në ambientin test të ATK-së: kuponët dalin, por nuk vlejnë ende. Vantorel e kalon në prodhim pas "
    "verifikimit.",
    "Kasa je na probnom okruženju ATK-a: računi izlaze, ali još ne važe. Vantorel je prebacuje u produkciju posle "
    "provere."};
// Goes with stageUnderReview. "Until then" has no date of its own and leans on the stage shown
// with it, so it reads oddly in isolation.
inline constexpr InlineText noteUnderReview{
    "Until then the till works, but the receipt is not fiscal. We email you as soon as it opens.",
    "Deri atëherë arka punon, por kuponi nuk është fiskal. Të njoftojmë me email sapo të hapet.",
    "Do tada kasa radi, ali račun nije fiskalni. Javljamo ti emailom čim se otvori."};
// Ends in a space because contact details or a link are expected to follow on the same line.
inline constexpr InlineText questions{"Questions? ", "Pyetje? ", "Pitanja? "};
// Needs the reason after the colon. The staff's rejected is the closed form, a sentence ending in
// a full stop, for use without one.
inline constexpr InlineText requestNotAccepted{"Request not accepted: ", "Kërkesa nuk u pranua: ",
                                               "Zahtev nije prihvaćen: "};
// Ends with "sent " so that a time can follow. In Albanian the last word "më" is the preposition
// that introduces a date, so a phrase such as "yesterday" would not fit there.
inline constexpr InlineText requestWaiting{"Request is with Vantorel · sent ", "Kërkesa është te Vantorel · dërguar më ",
                                           "Zahtev je kod Vantorela · poslat "};
inline constexpr InlineText withdraw{"Withdraw", "Tërhiq", "Povuci"};

// The request dialogs.
inline constexpr InlineText unitDialogTitle{"Apply for fiscalisation", "Apliko për fiskalizim",
                                            "Prijavi se za fiskalizaciju"};
inline constexpr InlineText unitDialogExplanation{
    "Vantorel files the request with ARBK and ATK using your certificate. We let you know when it is accepted.",
    "Vantorel e dërgon kërkesën te ARBK dhe ATK me certifikatën tënde. Të njoftojmë kur të pranohet.",
    "Vantorel podnosi zahtev kod ARBK i ATK sa tvojim sertifikatom. Javljamo ti kad bude prihvaćen."};
// Optional is stated in the label itself, so the dialog should accept an empty note.
// noteToApplicant is the message in the opposite direction, from staff to the business.
inline constexpr InlineText noteForVantorel{"Note for Vantorel (optional)", "Shënim për Vantorel (jo i detyrueshëm)",
                                            "Napomena za Vantorel (nije obavezno)"};
inline constexpr InlineText posDialogTitle{"Apply for a POS (till)", "Apliko për POS (arkë)", "Prijavi POS (kasu)"};
inline constexpr InlineText posDialogExplanation{
    "Say what the till is called and where it runs. Vantorel registers it with ATK and it starts issuing receipts.",
    "Thuaj si quhet arka dhe ku do të punojë. Vantorel e regjistron te ATK dhe arka fillon të lëshojë kuponë.",
    "Reci kako se kasa zove i gde radi. Vantorel je registruje kod ATK i kasa počinje da izdaje račune."};
inline constexpr InlineText tillName{"Till name", "Emri i arkës", "Naziv kase"};
inline constexpr InlineText posId{"POS id", "ID e POS-it", "POS ID"};
// The numbering is per till and starts at 1, the same value the registration form falls back to
// for its till field.
inline constexpr InlineText posIdHint{"1 for the first till, 2 for the second…", "1 për arkën e parë, 2 për të dytën…",
                                      "1 za prvu kasu, 2 za drugu…"};
inline constexpr InlineText whereHeading{"Where will the till run?", "Ku do të punojë arka?", "Gde će kasa raditi?"};
// Mentions "this device", so it only makes sense next to the choice it belongs to.
inline constexpr InlineText underPhone{"The registration code comes with the guide for this device.",
                                       "Me kodin e regjistrimit të vjen edhe udhëzimi për këtë pajisje.",
                                       "Uz registracioni kod stiže i uputstvo za ovaj uređaj."};
inline constexpr InlineText emailForCode{"Email for the code", "Email për kodin", "Email za kod"};
inline constexpr InlineText sendRequest{"Send the request", "Dërgo kërkesën", "Pošalji zahtev"};
inline constexpr InlineText requestSent{"Request sent", "Kërkesa u dërgua", "Zahtev poslat"};
inline constexpr InlineText validEmail{"Enter a valid email", "Shkruaj një email të saktë", "Unesi ispravan email"};
// Prefix for an error description; the space after the colon is already included.
inline constexpr InlineText requestNotSent{"The request was not sent: ", "Kërkesa nuk u dërgua: ",
                                           "Zahtev nije poslat: "};

// The staff tab.
inline constexpr InlineText noRequests{"No fiscalisation requests.", "Asnjë kërkesë për fiskalizim.",
                                       "Nema zahteva za fiskalizaciju."};
// Names one of two kinds of request, with tillPos as the other. They correspond to the two dialogs
// above, one for the unit and one for a till.
inline constexpr InlineText unitFiscalisation{"Unit fiscalisation", "Fiskalizimi i njësisë", "Fiskalizacija jedinice"};
inline constexpr InlineText tillPos{"Till (POS)", "Arkë (POS)", "Kasa (POS)"};
inline constexpr InlineText rejected{"Rejected.", "U refuzua.", "Odbijeno."};
inline constexpr InlineText tillRegistered{"Till registered", "Arka e regjistruar", "Kasa registrovana"};
// The open counterpart of tillRegistered. registerTill is the action that leads from this state to
// the other.
inline constexpr InlineText tillNotRegistered{"Till not registered yet", "Arka ende pa regjistruar",
                                              "Kasa još nije registrovana"};
inline constexpr InlineText registerTill{"Register the till with ATK", "Regjistro arkën te ATK",
                                         "Registruj kasu kod ATK"};
inline constexpr InlineText reject{"Reject", "Refuzo", "Odbij"};
inline constexpr InlineText approve{"Approve", "Prano", "Prihvati"};
inline constexpr InlineText numberFromAtk{"Fiscalisation number from ATK", "Numri i fiskalizimit nga ATK",
                                          "Broj fiskalizacije od ATK"};
// Refers to step 2 by number, meaning the status card's step2, which covers the request at ATK.
// Reordering the card's steps would make this sentence point to the wrong one.
inline constexpr InlineText numberExplanation{"Written onto the company; step 2 turns green for the business.",
                                              "Shkruhet te kompania; hapi 2 bëhet i gjelbër te biznesi.",
                                              "Upisuje se na firmu; korak 2 postaje zelen kod firme."};
inline constexpr InlineText noteToApplicant{"Note to the applicant", "Shënim për aplikuesin", "Napomena podnosiocu"};
// Reports a finished decision, whereas approve and reject above are the commands that lead to it.
// Albanian and Serbian use different forms for the two, so one cannot stand in for the other.
inline constexpr InlineText requestApproved{"Request approved", "Kërkesa u pranua", "Zahtev prihvaćen"};
inline constexpr InlineText requestRejected{"Request rejected", "Kërkesa u refuzua", "Zahtev odbijen"};

}  // namespace vt::fiscal_screen_texts
