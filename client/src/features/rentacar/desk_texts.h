#pragma once

#include "platform/l10n/inline_text.h"

// The texts of the desk's overview tabs (dashboard, fleet, calendar,
// settings, customers, reports, archive): English, Albanian, Serbian.
namespace vt::desk_texts {

// Dashboard and fleet.
inline constexpr InlineText carsLate{" cars are not back on time", " vetura nuk janë kthyer në kohë",
                                     " vozila nisu vraćena na vreme"};
inline constexpr InlineText calendar{"Calendar", "Kalendari", "Kalendar"};
inline constexpr InlineText more{"More", "Më shumë", "Više"};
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
inline constexpr InlineText tileRented{"Rented", "Me qira", "Iznajmljena"};
inline constexpr InlineText tileOverdue{"Overdue", "Vonesë", "Kašnjenje"};
inline constexpr InlineText tileToday{"Today", "Sot", "Danas"};
inline constexpr InlineText tileUtilization{"Utilization", "Shfrytëzimi", "Iskorišćenost"};
inline constexpr InlineText tileThisMonth{"This month", "Këtë muaj", "Ovog meseca"};
inline constexpr InlineText lastMonth{"last month ", "muajin e kaluar ", "prošlog meseca "};

// Vehicle card.
inline constexpr InlineText perDay{"/day", "/ditë", "/dan"};
inline constexpr InlineText next{"Next: ", "I ardhshmi: ", "Sledeći: "};
inline constexpr InlineText seats{"Seats", "Ulëse", "Sedišta"};
inline constexpr InlineText bookValue{"Book value", "Vlera kontabël", "Knjigovodstvena vrednost"};
inline constexpr InlineText yearlyDepreciation{"Yearly depreciation", "Zhvlerësimi vjetor", "Godišnja amortizacija"};
inline constexpr InlineText overMileage{" is over 200 000 km; UA MIPT 11/2023 art. 4 bars it from rental.",
                                        " ka mbi 200 000 km; UA MIPT 11/2023, neni 4, nuk e lejon për qira.",
                                        " ima preko 200 000 km; UA MIPT 11/2023, čl. 4, ne dozvoljava ga za najam."};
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
inline constexpr InlineText dayWord{"day", "dita", "dan"};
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
inline constexpr InlineText rentals{" rentals", " qira", " najmova"};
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
inline constexpr InlineText soldTo{" to ", " te ", " kupcu "};
inline constexpr InlineText purchaseDate{"Purchase date", "Data e blerjes", "Datum nabavke"};
inline constexpr InlineText cost{"Cost", "Kostoja", "Nabavna vrednost"};
inline constexpr InlineText accumulated{"Accumulated", "Akumuluar", "Akumulirano"};
inline constexpr InlineText days{" days", " ditë", " dana"};
inline constexpr InlineText earned{"Earned", "Fituar", "Zarađeno"};
inline constexpr InlineText saleResult{"Result of the sale", "Rezultati i shitjes", "Rezultat prodaje"};
inline constexpr InlineText nothingSold{"Nothing sold yet", "Ende asgjë e shitur", "Još ništa nije prodato"};

}  // namespace vt::desk_texts
