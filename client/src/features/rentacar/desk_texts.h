/*
 * Holds the desk's wording as constants, each with its English, Albanian and Serbian text in that
 * order. A plain text has one string per language; a counted one has a set for one, a set for many
 * and, where Serbian needs it, one more form, with %n in the number's place. Being inline, the
 * constants can be included from several source files without a link clash. Some are fragments
 * that lead into or join other values, so their outer spaces belong to the text. The namespace
 * matters too: vt::overMileage, for one, is also a function.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The texts of the desk's overview tabs (dashboard, fleet, calendar,
// settings, customers, reports, archive): English, Albanian, Serbian.
namespace vt::desk_texts {

// Dashboard and fleet.
inline constexpr CountedText carsLate{
    {"%n car is not back on time", "%n veturë nuk është kthyer në kohë", "%n vozilo nije vraćeno na vreme"},
    {"%n cars are not back on time", "%n vetura nuk janë kthyer në kohë", "%n vozila nije vraćeno na vreme"},
    "%n vozila nisu vraćena na vreme"};
inline constexpr InlineText calendar{"Calendar", "Kalendari", "Kalendar"};
inline constexpr InlineText more{"More", "Më shumë", "Više"};
// The same three words stand in tileOverdue and legendOverdue. They are separate constants, so a
// new wording has to be made in each to keep the tabs alike.
inline constexpr InlineText groupOverdue{"Overdue", "Vonesë", "Kašnjenje"};
inline constexpr InlineText groupHandovers{"Handovers today", "Dorëzime sot", "Predaje danas"};
inline constexpr InlineText groupReturns{"Returns today", "Kthime sot", "Povraćaji danas"};
inline constexpr InlineText groupFree{"Free", "Të lira", "Slobodna"};
inline constexpr InlineText noVehicles{"No vehicles yet", "Ende asnjë veturë", "Još nema vozila"};
inline constexpr InlineText noVehiclesMessage{"Add the first car, then set its class and list price.",
                                              "Shto veturën e parë, pastaj klasën dhe çmimin e listës.",
                                              "Dodajte prvo vozilo, zatim klasu i cenu iz cenovnika."};
inline constexpr InlineText newVehicle{"New vehicle", "Veturë e re", "Novo vozilo"};
inline constexpr InlineText loading{"Loading the fleet…", "Po ngarkohen veturat…", "Učitavaju se vozila…"};

// Summary strip.
inline constexpr InlineText tileFree{"Free", "Të lira", "Slobodna"};
// These labels run parallel to the figures of FleetSummary. There `rented` counts overdue cars as
// well, so a car can be in both figures, and the numbers of the strip need not add up to the size
// of the fleet.
inline constexpr InlineText tileRented{"Rented", "Me qira", "Iznajmljena"};
inline constexpr InlineText tileOverdue{"Overdue", "Vonesë", "Kašnjenje"};
inline constexpr InlineText tileToday{"Today", "Sot", "Danas"};
inline constexpr InlineText tileUtilization{"Utilization", "Shfrytëzimi", "Iskorišćenost"};
inline constexpr InlineText tileThisMonth{"This month", "Këtë muaj", "Ovog meseca"};
// Lower case and with a space at the end in each language, as it leads into a value; without the
// space the two would run together.
inline constexpr InlineText lastMonth{"last month ", "muajin e kaluar ", "prošlog meseca "};

// Vehicle card.
inline constexpr InlineText perDay{"/day", "/ditë", "/dan"};
inline constexpr InlineText next{"Next: ", "I ardhshmi: ", "Sledeći: "};
// No extra Serbian form is needed: 2 and 5 both take "sedišta". Albanian has one word for one and
// many, yet fills both places so that the order of languages holds.
inline constexpr CountedText seats{{"%n seat", "%n ulëse", "%n sedište"}, {"%n seats", "%n ulëse", "%n sedišta"}};
inline constexpr InlineText bookValue{"Book value", "Vlera kontabël", "Knjigovodstvena vrednost"};
inline constexpr InlineText yearlyDepreciation{"Yearly depreciation", "Zhvlerësimi vjetor", "Godišnja amortizacija"};
// Begins with a space because it continues a sentence that opens with the car. The limit is
// written out in each language and does not follow kMileageLimit, so a new limit means changing
// that constant and these three texts together. "Over" agrees with vt::overMileage, which tests
// for more than the limit: 200000 km passes, 200001 does not.
inline constexpr InlineText overMileage{" is over 200 000 km; UA MIPT 11/2023 art. 4 bars it from rental.",
                                        " ka mbi 200 000 km; UA MIPT 11/2023, neni 4, nuk e lejon për qira.",
                                        " ima preko 200 000 km; UA MIPT 11/2023, čl. 4, ne dozvoljava ga za najam."};
// Ends a rental, while backOnTheRoad ends a stay in service. Albanian and Serbian use the same
// verb for both ("Kthe", "Vrati"), so the words after it carry the difference and can't be
// dropped.
inline constexpr InlineText returnTheCar{"Return the car", "Kthe veturën", "Vrati vozilo"};
inline constexpr InlineText handOver{"Hand over the car", "Dorëzo veturën", "Predaj vozilo"};
inline constexpr InlineText backOnTheRoad{"Back on the road", "Kthe në punë", "Vrati u rad"};
inline constexpr InlineText rentOut{"Rent out", "Jep me qira", "Iznajmi"};
inline constexpr InlineText contractPdf{"Contract (PDF)", "Kontrata (PDF)", "Ugovor (PDF)"};
inline constexpr InlineText reserve{"Reserve", "Rezervo", "Rezerviši"};
inline constexpr InlineText edit{"Edit", "Ndrysho", "Izmeni"};
inline constexpr InlineText putInService{"Put in service", "Vendos në servis", "Stavi na servis"};
inline constexpr InlineText sell{"Sell the car", "Shit veturën", "Prodaj vozilo"};

// Law card.
inline constexpr InlineText lawTitle{"What the law asks", "Çka kërkon ligji", "Šta zakon traži"};

// Calendar.
inline constexpr InlineText today{"Today", "Sot", "Danas"};
// The legend differs from VehicleState in one entry: it has closed, which is a status of rentals,
// and lacks free, since a free day is one without a bar.
inline constexpr InlineText legendReserved{"Reserved", "Rezervuar", "Rezervisano"};
inline constexpr InlineText legendOut{"Out", "Jashtë", "Napolju"};
inline constexpr InlineText legendOverdue{"Overdue", "Vonesë", "Kašnjenje"};
inline constexpr InlineText legendClosed{"Closed", "Mbyllura", "Zatvoreni"};
inline constexpr InlineText legendService{"In service", "Në servis", "Na servisu"};
inline constexpr InlineText calendarHint{"Tap a free day to reserve; tap a bar to open the contract.",
                                         "Kliko një ditë të lirë për rezervim; kliko shiritin për kontratën.",
                                         "Dodirnite slobodan dan za rezervaciju; dodirnite traku za ugovor."};

// Customers.
inline constexpr InlineText search{"Search", "Kërko", "Pretraži"};
inline constexpr InlineText personalNumber{"Personal number", "Nr. personal", "Lični broj"};
inline constexpr InlineText licence{"Driver's licence no.", "Nr. i patentë shoferit", "Broj vozačke dozvole"};
// Serbian needs its third form here: 1 najam, 2 najma, 5 najmova. The last argument is the one for
// 2 to 4; without it, 2 would have no form of its own.
inline constexpr CountedText rentals{{"%n rental", "%n qira", "%n najam"}, {"%n rentals", "%n qira", "%n najmova"},
                                     "%n najma"};
inline constexpr InlineText last{"Last ", "E fundit ", "Poslednji "};
inline constexpr InlineText noCustomers{"No customers yet", "Ende asnjë klient", "Još nema klijenata"};

// Reports.
inline constexpr InlineText reports{"Reports", "Raportet", "Izveštaji"};
inline constexpr InlineText utilization{"Utilization", "Shfrytëzimi", "Iskorišćenost"};
inline constexpr InlineText vehicle{"Vehicle", "Vetura", "Vozilo"};
inline constexpr InlineText rentedDays{"Rented days", "Ditë me qira", "Dani u najmu"};
inline constexpr InlineText revenue{"Revenue", "Të hyrat", "Prihod"};
inline constexpr InlineText km{"Km", "Km", "Km"};
inline constexpr InlineText depreciation{"Depreciation", "Zhvlerësimi", "Amortizacija"};
inline constexpr InlineText result{"Result", "Rezultati", "Rezultat"};
inline constexpr InlineText totals{"Totals", "Gjithsej", "Ukupno"};

// Archive.
inline constexpr InlineText sold{"Sold ", "Shitur më ", "Prodato "};
// Joins two values after `sold`, as in "Sold <date> to <buyer>", hence the space on both sides.
// The Albanian "më" before it calls for a date and the Serbian "kupcu" for a buyer, so turning the
// two values round would break both languages.
inline constexpr InlineText soldTo{" to ", " te ", " kupcu "};
inline constexpr InlineText purchaseDate{"Purchase date", "Data e blerjes", "Datum nabavke"};
inline constexpr InlineText cost{"Cost", "Kostoja", "Nabavna vrednost"};
inline constexpr InlineText accumulated{"Accumulated", "Akumuluar", "Akumulirano"};
inline constexpr CountedText days{{"%n day", "%n ditë", "%n dan"}, {"%n days", "%n ditë", "%n dana"}};
inline constexpr InlineText earned{"Earned", "Fituar", "Zarađeno"};
inline constexpr InlineText saleResult{"Result of the sale", "Rezultati i shitjes", "Rezultat prodaje"};
inline constexpr InlineText nothingSold{"Nothing sold yet", "Ende asgjë e shitur", "Još ništa nije prodato"};

// Settings.
inline constexpr InlineText settings{"Settings", "Cilësimet", "Podešavanja"};
inline constexpr InlineText standardDeposit{"Standard deposit", "Depozita standarde", "Standardni depozit"};
// The label promises that 0 lifts the limit, so 0 is a meaningful entry here and not the same as a
// field left blank.
inline constexpr InlineText kmPerDay{"Km included per day (0 = unlimited)", "Km të përfshira në ditë (0 = pa kufi)",
                                     "Uključeni km po danu (0 = bez limita)"};
inline constexpr InlineText save{"Save", "Ruaj", "Sačuvaj"};
inline constexpr InlineText locations{"Locations", "Lokacionet", "Lokacije"};
inline constexpr InlineText noLocations{"No locations yet: the company's city is used.",
                                        "Ende asnjë lokacion: përdoret qyteti i kompanisë.",
                                        "Još nema lokacija: koristi se grad firme."};
inline constexpr InlineText addLocation{"Add location", "Shto lokacion", "Dodaj lokaciju"};
inline constexpr InlineText extras{"Extras", "Shtesat", "Dodaci"};
inline constexpr InlineText noExtras{"No extras yet.", "Ende asnjë shtesë.", "Još nema dodataka."};
inline constexpr InlineText addExtra{"Add extra", "Shto shtesë", "Dodaj dodatak"};
inline constexpr InlineText pricePerDay{"Price per day", "Çmimi ditor", "Cena po danu"};
// Tells how an extra's price is counted: at 5 over a contract of 4 days, per day comes to 20 and
// once per contract to 5.
inline constexpr InlineText chargedPerDay{"Per day", "Për ditë", "Po danu"};
inline constexpr InlineText chargedOnce{"Once per contract", "Një herë për kontratë", "Jednom po ugovoru"};
inline constexpr InlineText priceRules{"Price rules", "Rregullat e çmimeve", "Pravila cena"};
// States the order of precedence (car, class, all cars) and what each kind of rule needs, so it
// has to change when the pricing rules do. Each language is two adjacent literals that the
// compiler joins: the space before the closing quote parts the words, and the comma after the
// second literal parts the languages. A lost comma would melt two languages into one string.
inline constexpr InlineText rulesHelp{
    "Rules for one car beat rules for a class, which beat rules for all cars. Discounts need a minimum of days; "
    "seasonal prices need a period.",
    "Rregullat për një veturë kanë përparësi ndaj atyre për klasë, dhe ato ndaj rregullave për të gjitha veturat. "
    "Zbritjet kërkojnë minimum ditësh; çmimet sezonale kërkojnë periudhë.",
    "Pravila za jedno vozilo imaju prednost nad pravilima za klasu, a ona nad pravilima za sva vozila. Popusti traže "
    "minimum dana; sezonske cene traže period."};
inline constexpr InlineText noRules{"No rules yet: every car goes at its list price.",
                                    "Ende asnjë rregull: çdo veturë shkon me çmimin e listës.",
                                    "Još nema pravila: svako vozilo ide po cenovniku."};
// The two kinds of price rule. By rulesHelp, a discount goes with minDays and a seasonal price
// with a period, validFrom to validTo.
inline constexpr InlineText discountKind{"Discount in %", "Zbritje në %", "Popust u %"};
inline constexpr InlineText seasonalKind{"Seasonal price", "Çmim sezonal", "Sezonska cena"};
inline constexpr InlineText allVehicles{"All vehicles", "Të gjitha veturat", "Sva vozila"};
inline constexpr InlineText minDays{"Min. days", "Min. ditë", "Min. dana"};
inline constexpr InlineText addRule{"Add rule", "Shto rregull", "Dodaj pravilo"};
inline constexpr InlineText ruleName{"Name", "Emri", "Naziv"};
inline constexpr InlineText kind{"Kind", "Lloji", "Vrsta"};
inline constexpr InlineText vehicleClass{"Class", "Klasa", "Klasa"};
inline constexpr InlineText validFrom{"Valid from", "E vlefshme nga", "Važi od"};
inline constexpr InlineText validTo{"Valid to", "E vlefshme deri", "Važi do"};
inline constexpr InlineText discountPercent{"Discount (%)", "Zbritja (%)", "Popust (%)"};
inline constexpr InlineText testQuote{"Test quote", "Llogaritje prove", "Probni obračun"};
// Serbian says "Preuzimanje", the customer's taking over of the car, where groupHandovers says
// "Predaje", the desk's giving it out: one event seen from two sides.
inline constexpr InlineText handover{"Handover", "Dorëzimi", "Preuzimanje"};
inline constexpr InlineText agreedReturn{"Agreed return", "Kthimi i caktuar", "Dogovoreni povratak"};
inline constexpr InlineText rate{"Rate: ", "Çmimi: ", "Cena: "};
inline constexpr InlineText notWhole{"Not a whole number", "Nuk është numër i plotë", "Nije ceo broj"};
// A save that failed; followed by its error.
inline constexpr InlineText notSaved{"Not saved: ", "Nuk u ruajt: ", "Nije sačuvano: "};

}  // namespace vt::desk_texts
