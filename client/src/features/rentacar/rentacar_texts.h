#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the rent-a-car desk: English, Albanian, Serbian.
namespace vt::rentacar_texts {

// The desk's name is the same in every language.
inline constexpr InlineText rentACar{"Rent a Car", "Rent a Car", "Rent a Car"};

// A car's state on the fleet board; "rented until" and "in service until"
// are followed by a date.
inline constexpr InlineText stateFree{"Free", "Të lira", "Slobodna"};
inline constexpr InlineText stateReserved{"Reserved", "Rezervuar", "Rezervisano"};
inline constexpr InlineText stateRentedUntil{"Rented until ", "Me qira deri ", "Iznajmljeno do "};
inline constexpr InlineText stateOverdue{"Overdue", "Vonesë", "Kašnjenje"};
inline constexpr InlineText stateServiceUntil{"In service until ", "Në servis deri ", "Na servisu do "};

// A rental's status in the contracts list.
inline constexpr InlineText rentalOut{"Out", "Jashtë", "Napolju"};
inline constexpr InlineText rentalClosed{"Closed", "Mbyllura", "Zatvoreni"};
inline constexpr InlineText rentalCancelled{"Cancelled", "Anuluar", "Otkazano"};

// The stored rent-a-car settings hold a value of the wrong kind; followed by
// the key and the value.
inline constexpr InlineText settingsUnreadable{"The rent-a-car settings cannot be read: ",
                                               "Cilësimet e Rent a Car nuk mund të lexohen: ",
                                               "Podešavanja Rent a Car ne mogu da se pročitaju: "};

}  // namespace vt::rentacar_texts
