/*
 * Holds the wording of the rent-a-car desk as compile-time constants, which the windows resolve to
 * one language when they show them. An InlineText lists English, Albanian and Serbian in that
 * order, so a swapped pair would compile and show the wrong language. Many texts are pieces of a
 * sentence that is joined with a number, date or amount; their leading and trailing spaces and
 * their punctuation belong to the text. A CountedText holds the three languages twice, for one and
 * for several, with %n standing for the count.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the rent-a-car desk: English, Albanian, Serbian.
namespace vt::rentacar_texts {

// The desk's name is the same in every language.
inline constexpr InlineText rentACar{"Rent a Car", "Rent a Car", "Rent a Car"};

// A car's state on the fleet board; "rented until" and "in service until"
// are followed by a date.
inline constexpr InlineText stateFree{"Free", "Të lira", "Slobodna"};
// Complete as it stands, like the free and overdue states: no date follows, so there is no space
// at the end.
inline constexpr InlineText stateReserved{"Reserved", "Rezervuar", "Rezervisano"};
// The space at the end keeps the date apart: with "12.05." the board reads "Rented until 12.05.".
inline constexpr InlineText stateRentedUntil{"Rented until ", "Me qira deri ", "Iznajmljeno do "};
inline constexpr InlineText stateOverdue{"Overdue", "Vonesë", "Kašnjenje"};
// Names the last day of the service, which the service dialog asks for under serviceTo.
inline constexpr InlineText stateServiceUntil{"In service until ", "Në servis deri ", "Na servisu do "};

// A rental's status in the contracts list.
inline constexpr InlineText rentalOut{"Out", "Jashtë", "Napolju"};
inline constexpr InlineText rentalClosed{"Closed", "Mbyllura", "Zatvoreni"};
// A cancelled contract stays in the book, as cancelAsk promises, so the list needs a word for it.
// The filter texts further down have no counterpart.
inline constexpr InlineText rentalCancelled{"Cancelled", "Anuluar", "Otkazano"};

// The stored rent-a-car settings hold a value of the wrong kind; followed by
// the key and the value.
inline constexpr InlineText settingsUnreadable{"The rent-a-car settings cannot be read: ",
                                               "Cilësimet e Rent a Car nuk mund të lexohen: ",
                                               "Podešavanja Rent a Car ne mogu da se pročitaju: "};

// The rental editor.
inline constexpr InlineText newReservation{"New reservation", "Rezervim i ri", "Nova rezervacija"};
inline constexpr InlineText rentOut{"Rent out", "Jep me qira", "Iznajmi"};
inline constexpr InlineText reserve{"Reserve", "Rezervo", "Rezerviši"};
// Hands the car over at once, as against a reservation, where the handover comes later and has its
// own dialog, headed by handOverTheCar.
inline constexpr InlineText handOverNow{"Hand over now", "Dorëzo tani", "Predaj sada"};
inline constexpr InlineText vehicle{"Vehicle", "Vetura", "Vozilo"};
// Attached directly to an amount, hence no space in front: 35 reads "35/day".
inline constexpr InlineText perDay{"/day", "/ditë", "/dan"};
inline constexpr InlineText pricePerDay{"Price per day", "Çmimi ditor", "Cena po danu"};
// Stands before the rate, so the colon and the space are part of it.
inline constexpr InlineText rateHint{"Rate: ", "Çmimi: ", "Cena: "};
// Followed by the other contract's number and ".".
inline constexpr InlineText carOutOnContract{"This car is out on contract ", "Kjo veturë është e zënë me kontratën ",
                                             "Ovo vozilo je zauzeto ugovorom "};
inline constexpr InlineText handover{"Handover", "Dorëzimi", "Preuzimanje"};
// The time the contract sets for the return. The time the car really came back is labelled by
// returned, in the return dialog.
inline constexpr InlineText agreedReturn{"Agreed return", "Kthimi i caktuar", "Dogovoreni povratak"};
inline constexpr InlineText pickupPlace{"Pickup place", "Vendi i dorëzimit", "Mesto preuzimanja"};
inline constexpr InlineText returnPlace{"Return place", "Vendi i kthimit", "Mesto povratka"};
inline constexpr InlineText customerDriver{"Customer (driver)", "Klienti (shoferi)", "Klijent (vozač)"};
inline constexpr InlineText personalNumber{"Personal number", "Nr. personal", "Lični broj"};
inline constexpr InlineText driverLicence{"Driver's licence no.", "Nr. i patentë shoferit", "Broj vozačke dozvole"};
inline constexpr InlineText phone{"Phone", "Telefoni", "Telefon"};
inline constexpr InlineText secondDriver{"Second driver", "Shofer i dytë", "Drugi vozač"};
// The amount entered under this label is the one the return dialog speaks of between
// depositNoteStart and depositNoteEnd.
inline constexpr InlineText deposit{"Deposit", "Depozita", "Depozit"};
// The label itself tells the user that an empty field means no limit. It has to change together
// with the way an empty limit is read, and 0 must not be taken for empty.
inline constexpr InlineText kmLimit{"Km limit (empty = unlimited)", "Kufiri i km (bosh = pa kufi)",
                                    "Limit km (prazno = bez limita)"};
// Names ending in Out belong to the handover and names ending in In to the return: kmOut and kmIn,
// fuelOut and fuelIn, conditionOut and conditionIn. Mixing up a pair would put the right value
// under the wrong moment.
inline constexpr InlineText kmOut{"Km at handover", "Km në dorëzim", "Km pri preuzimanju"};
inline constexpr InlineText fuelOut{"Fuel at handover", "Karburanti në dorëzim", "Gorivo pri preuzimanju"};
inline constexpr InlineText conditionOut{"Condition and equipment at handover", "Gjendja dhe pajisjet në dorëzim",
                                         "Stanje i oprema pri preuzimanju"};
inline constexpr InlineText abroadAllowed{"May leave Kosovo", "Lejohet jashtë Kosovës", "Dozvoljen izlazak iz Kosova"};
inline constexpr InlineText note{"Note", "Shënim", "Napomena"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText saveReservation{"Save the reservation", "Ruaj rezervimin", "Sačuvaj rezervaciju"};
// Promises two steps, saving and then printing, so it fits only an action that does both;
// saveReservation is the wording for saving alone.
inline constexpr InlineText saveAndPrint{"Save and print the contract", "Ruaj dhe printo kontratën",
                                         "Sačuvaj i štampaj ugovor"};
// Before the command's error.
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};
// The lists the editor needs could not be read; before the error.
inline constexpr InlineText notOpened{"The rental cannot be opened: ", "Qiraja nuk mund të hapet: ",
                                      "Najam ne može da se otvori: "};
// Kilometres typed that are no whole number.
inline constexpr InlineText notWholeKm{"Not a whole number of km", "Nuk është numër i plotë km",
                                       "Nije ceo broj km"};
// The wording covers lower readings only. With 32 900 km at handover, 32 899 is below, while 32
// 900 means the car was not driven and is no error by this text.
inline constexpr InlineText kmInBelowOut{"Below the km at handover", "Më pak se km në dorëzim",
                                         "Manje od km pri preuzimanju"};
// %1: the car's last reading, e.g. "32.900".
inline constexpr InlineText kmOutBelowOdometer{"Below the car's odometer, %1 km",
                                               "Më pak se kilometrazhi i veturës, %1 km",
                                               "Manje od kilometraže vozila, %1 km"};
// The legal basis of renting out cars. A law keeps its number and its
// official designation in every language; the sentence around it is the
// window's.
// What a fleet must meet, and how a car is depreciated.
inline constexpr InlineText fleetLaw{
    "UA MIPT No. 11/2023, art. 4: every car registered and insured (third-party liability), not over 200 000 km, with "
    "a maintenance history; a book of contracts with the times of handover and return; a renter with a valid driving "
    "licence. A car is a long-term asset: 20 % depreciation a year (Law 06/L-105, art. 16).",
    "UA MIPT nr. 11/2023, neni 4: çdo veturë e regjistruar dhe e siguruar (autopërgjegjësi), jo mbi 200 000 km, me "
    "histori mirëmbajtjeje; libër i kontratave me kohën e dorëzimit dhe të kthimit; qiramarrësi me patentë të "
    "vlefshme. Vetura është aset afatgjatë: zhvlerësim 20 % në vit (Ligji 06/L-105, neni 16).",
    "UA MIPT br. 11/2023, čl. 4: svako vozilo registrovano i osigurano (autoodgovornost), ne preko 200 000 km, sa "
    "istorijom održavanja; knjiga ugovora sa vremenom predaje i povratka; zakupac sa važećom vozačkom dozvolom. "
    "Vozilo je dugoročna imovina: amortizacija 20 % godišnje (Zakon 06/L-105, čl. 16)."};
// The contract: under the rental editor and on the law card.
inline constexpr InlineText editorLaw{
    "UA MIPT No. 11/2023 on the conditions and criteria for providing car rental services, art. 5 (content of the "
    "contract) and art. 4 (conditions for the provider); Law No. 04/L-077 on Obligational Relationships, art. 585–612 "
    "(the lease contract: handover, use as agreed, payment of the rent, return of the thing).",
    "UA MIPT nr. 11/2023 për kushtet dhe kriteret e ofrimit të shërbimeve të dhënies me qira të veturave, neni 5 "
    "(përmbajtja e kontratës) dhe neni 4 (kushtet e ofruesit); Ligji nr. 04/L-077 për Marrëdhëniet e Detyrimeve, nenet "
    "585–612 (kontrata e qirasë: dorëzimi, përdorimi sipas kontratës, pagimi i qirasë, kthimi i sendit).",
    "UA MIPT br. 11/2023 o uslovima i kriterijumima pružanja usluga iznajmljivanja vozila, čl. 5 (sadržaj ugovora) "
    "i čl. 4 (uslovi za pružaoca); Zakon br. 04/L-077 o obligacionim odnosima, čl. 585–612 (ugovor o zakupu: "
    "predaja, korišćenje prema ugovoru, plaćanje zakupnine, vraćanje stvari)."};
// The pill over the law card.
inline constexpr InlineText lawPill{"LAW", "LIGJI", "ZAKON"};

// The quote box.
inline constexpr CountedText days{{"%n day", "%n ditë", "%n dan"}, {"%n days", "%n ditë", "%n dana"}};
inline constexpr InlineText discount{"Discount", "Zbritja", "Popust"};
// Amounts charged on top of the days. The return dialog asks what they are for through
// extrasReason.
inline constexpr InlineText extras{"Extras", "Shtesat", "Dodaci"};
inline constexpr InlineText total{"Total", "Gjithsej", "Ukupno"};

// The handover and return dialogs.
inline constexpr InlineText handOverTheCar{"Hand over the car", "Dorëzo veturën", "Predaj vozilo"};
// Speaks of the present moment, so it fits the handover of a car that is leaving, not the planning
// of one. The three things it names match the labels kmOut, fuelOut and conditionOut.
inline constexpr InlineText handoverExplanation{
    "The car goes out now: km, fuel and condition at handover go on the contract.",
    "Vetura del tani: km, karburanti dhe gjendja në dorëzim shkojnë në kontratë.",
    "Vozilo izlazi sada: km, gorivo i stanje pri predaji idu u ugovor."};
// Has the same wording as returnCarButton in the contracts list, but is a separate text: rewording
// one leaves the other as it was.
inline constexpr InlineText returnTheCar{"Return the car", "Kthe veturën", "Vrati vozilo"};
inline constexpr InlineText returned{"Returned", "Kthyer", "Vraćeno"};
inline constexpr InlineText kmIn{"Km at return", "Km në kthim", "Km pri povratku"};
inline constexpr InlineText fuelIn{"Fuel at return", "Karburanti në kthim", "Gorivo pri povratku"};
inline constexpr InlineText conditionIn{"Condition at return", "Gjendja në kthim", "Stanje pri povratku"};
inline constexpr InlineText extrasReason{"What the extras are for (fuel, damage, delay)",
                                         "Për çka janë shtesat (karburant, dëme, vonesë)",
                                         "Za šta su dodaci (gorivo, šteta, kašnjenje)"};
// After the kilometres over the limit.
inline constexpr InlineText kmOverLimit{" km over the limit", " km mbi kufirin", " km preko limita"};
// Cash and card are followed, in the sale texts further down, by bankTransfer and unpaid. The
// invoice note of the return dialog speaks of a paid invoice, so unpaid would contradict it there.
inline constexpr InlineText cash{"Cash", "Para të gatshme", "Gotovina"};
inline constexpr InlineText card{"Card", "Kartelë", "Kartica"};
// "A paid sales invoice is written for <total> (<days> × <rate>, plus extras)."
inline constexpr InlineText invoiceNoteStart{"A paid sales invoice is written for ",
                                             "Shkruhet faturë shitjeje e paguar prej ", "Piše se plaćena faktura od "};
// Closes a bracket that neither piece opens: the code between them has to write " (" after the
// total. Three days at 35 without extras read "A paid sales invoice is written for 105 (3 × 35,
// plus extras).".
inline constexpr InlineText invoiceNoteEnd{", plus extras).", ", plus shtesat).", ", plus dodaci)."};
// States as a fact that the business has a fiscal device, so it is true only for a company that
// has one. closedNoDevice is the wording for the other case.
inline constexpr InlineText couponNote{"The fiscal coupon goes to ATK: the business has a fiscal device.",
                                       "Kuponi fiskal shkon te ATK: biznesi ka pajisje fiskale.",
                                       "Fiskalni račun ide u PAK: firma ima fiskalni uređaj."};
// "The deposit of <amount> goes back to the customer."
inline constexpr InlineText depositNoteStart{"The deposit of ", "Depozita prej ", "Depozit od "};
// Brings its own leading space and full stop, so only the amount goes between the two pieces: "The
// deposit of 120 goes back to the customer.".
inline constexpr InlineText depositNoteEnd{" goes back to the customer.", " i kthehet klientit.",
                                           " vraća se klijentu."};
// Describes the state after the contract is closed: the car can be rented again and the return
// time is on record. It is no longer true if closing stops doing either.
inline constexpr InlineText carFreeNote{
    "The car is free again; the return time goes into the contract book.",
    "Vetura është sërish e lirë; koha e kthimit shënohet në librin e kontratave.",
    "Vozilo je ponovo slobodno; vreme povratka upisuje se u knjigu ugovora."};
// Names the coupon as well as the closing, so it suits a company whose sale goes through a fiscal
// device; compare couponNote.
inline constexpr InlineText closeAndIssue{"Close the contract and issue the coupon",
                                          "Mbyll kontratën dhe lësho kuponin", "Zatvori ugovor i izdaj račun"};
// "Contract <number> closed, coupon <id>." / "Contract <number> closed; ..."
inline constexpr InlineText contractWord{"Contract ", "Kontrata ", "Ugovor "};
// Goes between the contract number and the coupon id, and the full stop is added after the id:
// "Contract 12 closed, coupon 345.".
inline constexpr InlineText closedCoupon{" closed, coupon ", " u mbyll, kuponi ", " zatvoren, račun "};
// Takes the place of closedCoupon when there is no coupon id. It ends the sentence itself, so
// nothing is added after it: "Contract 12 closed; the sale is in the books, no fiscal device.".
inline constexpr InlineText closedNoDevice{" closed; the sale is in the books, no fiscal device.",
                                           " u mbyll; shitja është në libra, pa pajisje fiskale.",
                                           " zatvoren; prodaja je u knjigama, bez fiskalnog uređaja."};
// Before the command's error.
inline constexpr InlineText notDone{"Not done: ", "Nuk u krye: ", "Nije urađeno: "};

// The page.
inline constexpr InlineText pageSubtitle{"The fleet, the contracts and a fiscal coupon for every rental.",
                                         "Flota, kontratat dhe kuponi fiskal për çdo qira.",
                                         "Vozni park, ugovori i fiskalni račun za svaki najam."};
inline constexpr InlineText newVehicle{"New vehicle", "Veturë e re", "Novo vozilo"};
inline constexpr InlineText tabDashboard{"Dashboard", "Paneli", "Panel"};
inline constexpr InlineText tabCalendar{"Calendar", "Kalendari", "Kalendar"};
inline constexpr InlineText tabFleet{"Fleet", "Veturat", "Vozila"};
inline constexpr InlineText tabContracts{"Contracts", "Kontratat", "Ugovori"};
inline constexpr InlineText tabCustomers{"Customers", "Klientët", "Klijenti"};
inline constexpr InlineText tabReports{"Reports", "Raportet", "Izveštaji"};
inline constexpr InlineText tabSettings{"Settings", "Cilësimet", "Podešavanja"};
// soldWritten sends the user here by name once a car is sold, so a new name for this tab has to be
// carried into that sentence in all three languages.
inline constexpr InlineText tabArchive{"Archive", "Arkivi", "Arhiva"};

// The contracts list.
inline constexpr InlineText noContracts{"No contracts yet", "Ende asnjë kontratë", "Još nema ugovora"};
inline constexpr InlineText filterLive{"Open", "Të hapura", "Otvoreni"};
// The reserved, out and closed filters repeat the words of stateReserved, rentalOut and
// rentalClosed as texts of their own. Rewording a status therefore means rewording its filter too,
// or the list and its filter disagree.
inline constexpr InlineText filterReserved{"Reserved", "Rezervuar", "Rezervisano"};
inline constexpr InlineText filterOut{"Out", "Jashtë", "Napolju"};
inline constexpr InlineText filterClosed{"Closed", "Mbyllura", "Zatvoreni"};
inline constexpr InlineText search{"Search", "Kërko", "Pretraži"};
inline constexpr InlineText returnCarButton{"Return the car", "Kthe veturën", "Vrati vozilo"};
inline constexpr InlineText contractPdf{"Contract (PDF)", "Kontrata (PDF)", "Ugovor (PDF)"};
inline constexpr InlineText more{"More", "Më shumë", "Više"};
inline constexpr InlineText edit{"Edit", "Ndrysho", "Izmeni"};
inline constexpr InlineText cancelContract{"Cancel the contract", "Anulo kontratën", "Otkaži ugovor"};
// Follows a number, hence the leading space: 412 reads "412 km driven". On a returned rental that
// number is the km at return less the km at handover.
inline constexpr InlineText kmDriven{" km driven", " km të kaluara", " km pređeno"};
inline constexpr InlineText loadingContracts{"Loading the contracts…", "Po ngarkohen kontratat…",
                                             "Učitavaju se ugovori…"};
// Asked before a contract is cancelled; the number comes first.
inline constexpr InlineText cancelAsk{"Cancel this contract? It stays in the book as cancelled.",
                                      "Të anulohet kjo kontratë? Mbetet në libër si e anuluar.",
                                      "Otkazati ovaj ugovor? Ostaje u knjizi kao otkazan."};
// True only for a rental whose car has left. For a reservation the car is not with the customer,
// so this warning would be wrong there and cancelAsk is enough.
inline constexpr InlineText cancelAskOut{
    "The car is out with the customer: once cancelled it shows as free, and no invoice will be written for this rental.",
    "Vetura është te klienti: pas anulimit shfaqet e lirë dhe për këtë qira nuk do të shkruhet faturë.",
    "Vozilo je kod klijenta: posle otkazivanja prikazuje se kao slobodno i za ovaj najam neće biti izdata faktura."};
// Says what declining does. The plain cancel text would be ambiguous beside this question, since
// its "Anulo" and "Otkaži" are also the first words of cancelContract.
inline constexpr InlineText keepContract{"Keep it", "Mbaje", "Zadrži"};

// The vehicle editor, sale and service dialogs.
inline constexpr InlineText makeAndModel{"Make and model", "Marka dhe modeli", "Marka i model"};
inline constexpr InlineText vehicleClass{"Class", "Klasa", "Klasa"};
inline constexpr InlineText plate{"Plate", "Targat", "Tablice"};
inline constexpr InlineText vin{"Chassis no. (VIN)", "Nr. i shasisë (VIN)", "Broj šasije (VIN)"};
inline constexpr InlineText listPrice{"List price per day", "Çmimi ditor (lista)", "Cenovnik po danu"};
inline constexpr InlineText fuel{"Fuel", "Karburanti", "Gorivo"};
// The fuels and gearboxes a car is stored with ("Benzinë", "Automatik"), as
// shown.
inline constexpr InlineText fuelPetrol{"Petrol", "Benzinë", "Benzin"};
// VehicleFields::shown reaches the fuel texts through a table in the order of fuels(), so the
// order of the lines here does not matter. The Albanian wording equals the stored value, but the
// stored one is written separately in the form's code: a change here alters what is shown, not
// what is saved or matched.
inline constexpr InlineText fuelDiesel{"Diesel", "Naftë", "Dizel"};
inline constexpr InlineText fuelHybrid{"Hybrid", "Hibrid", "Hibrid"};
inline constexpr InlineText fuelElectric{"Electric", "Elektrik", "Električni"};
inline constexpr InlineText fuelGas{"Gas", "Gaz", "Gas"};
inline constexpr InlineText gearboxManual{"Manual", "Manual", "Manuelni"};
// Second in gearboxes() and in the table beside it, so a stored "Automatik" shows as "Automatic"
// in English. As with the fuels, the stored value does not come from here.
inline constexpr InlineText gearboxAutomatic{"Automatic", "Automatik", "Automatski"};
inline constexpr InlineText gearbox{"Gearbox", "Transmisioni", "Menjač"};
inline constexpr InlineText seats{"Seats", "Ulëse", "Sedišta"};
inline constexpr InlineText odometer{"Odometer (km)", "Kilometrazhi (km)", "Kilometraža (km)"};
inline constexpr InlineText purchaseDate{"Purchase date", "Data e blerjes", "Datum nabavke"};
inline constexpr InlineText cost{"Cost", "Kostoja", "Nabavna vrednost"};
inline constexpr InlineText usefulLife{"Useful life (years)", "Jetëgjatësia (vite)", "Vek trajanja (godine)"};
// Fixed wording that matches a life of 5 years, since 1 / 5 is 20 %; it does not follow the years
// typed, and 4 years would be 25 %. The form's default of 5 years and the rate quoted in fleetLaw
// rest on the same figure, so the three change together.
inline constexpr InlineText usefulLifeHint{"20 % a year", "20 % në vit", "20 % godišnje"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText sellTheCar{"Sell the car", "Shit veturën", "Prodaj vozilo"};
inline constexpr InlineText date{"Date", "Data", "Datum"};
// The label asks for the price with VAT, while saleResultNet explains that a VAT-registered
// company's result is counted without it. Dropping the bracket would leave the user unsure which
// price to type.
inline constexpr InlineText salePrice{"Sale price (VAT included)", "Çmimi i shitjes (me TVSH)", "Prodajna cena (sa PDV)"};
inline constexpr InlineText buyer{"Buyer", "Blerësi", "Kupac"};
inline constexpr InlineText bankTransfer{"Bank transfer", "Transfer bankar", "Bankovni prenos"};
inline constexpr InlineText unpaid{"Unpaid", "Pa paguar", "Neplaćeno"};
// Depreciation written off so far; the cost less this is the book value. A car bought for 20 000
// with no residual value has 8 000 accumulated after two years at 20 %, which leaves 12 000.
inline constexpr InlineText accumulated{"Accumulated", "Akumuluar", "Akumulirano"};
inline constexpr InlineText bookValue{"Book value", "Vlera kontabël", "Knjigovodstvena vrednost"};
// The price less the book value, so it may be a gain or a loss and the label names neither. For a
// VAT-registered company at a rate of 18 %, a price of 11 800 counts as 10 000; against a book
// value of 12 000 that is a loss of 2 000.
inline constexpr InlineText saleResult{"Result of the sale", "Rezultati i shitjes", "Rezultat prodaje"};
// For a VAT-registered company: the result counts the price without its VAT.
inline constexpr InlineText saleResultNet{"The result counts the price without its VAT, as the invoice books it.",
                                          "Rezultati llogarit çmimin pa TVSH, siç e regjistron fatura.",
                                          "Rezultat računa cenu bez PDV-a, kako je faktura knjiži."};
// Selling a car: under the sale dialog and on the law card.
inline constexpr InlineText saleLaw{
    "Selling a car is a taxable supply: a sales invoice with VAT when the company is VAT-registered (Law 05/L-037); "
    "the asset leaves the register at its book value, and the result (gain or loss) is the price less the book value "
    "(Law 06/L-105, art. 16). Documents are kept 6 years (Law 08/L-257, art. 6.3.1).",
    "Shitja e veturës është furnizim i tatueshëm: faturë shitjeje me TVSH kur kompania është në TVSH (Ligji "
    "05/L-037); aseti hiqet nga regjistri me vlerën kontabël dhe rezultati (fitim/humbje) del nga çmimi minus vlerën "
    "kontabël (Ligji 06/L-105, neni 16). Dokumentet ruhen 6 vjet (Ligji 08/L-257, neni 6.3.1).",
    "Prodaja vozila je oporeziv promet: faktura prodaje sa PDV-om kada je firma u sistemu PDV-a (Zakon 05/L-037); "
    "sredstvo se skida iz registra po knjigovodstvenoj vrednosti, a rezultat (dobitak ili gubitak) je cena umanjena "
    "za knjigovodstvenu vrednost (Zakon 06/L-105, čl. 16). Dokumenti se čuvaju 6 godina (Zakon 08/L-257, čl. 6.3.1)."};
// "Invoice <number> written; the car is in the archive."
inline constexpr InlineText invoiceWord{"Invoice ", "Fatura ", "Faktura "};
// Follows the invoice number, which comes after invoiceWord: "Invoice 57 written; the car is in
// the archive.". It reports both the invoice and the move to the archive, so it is true only once
// both are done.
inline constexpr InlineText soldWritten{" written; the car is in the archive.", " u shkrua; vetura është në arkiv.",
                                        " je napisana; vozilo je u arhivi."};
// Service means the workshop here: the car is taken off the road, not put to use. backOnTheRoad is
// the opposite action.
inline constexpr InlineText putInService{"Put in service", "Vendos në servis", "Stavi na servis"};
// Labels the day until which the car is off the road, the day that stateServiceUntil introduces on
// the fleet board.
inline constexpr InlineText serviceTo{"To", "Deri", "Do"};
inline constexpr InlineText serviceReason{"Reason (service, damage)", "Arsyeja (servis, dëm)", "Razlog (servis, šteta)"};
// Ends the service, so it makes sense only for a car that is in service at the moment.
inline constexpr InlineText backOnTheRoad{"Back on the road", "Kthe në punë", "Vrati u rad"};

}  // namespace vt::rentacar_texts
