#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the receipt preview and of the log export: English,
// Albanian, Serbian. The receipt and the log themselves are in Albanian.
namespace vt::fiscal_print_texts {

inline constexpr InlineText close{"Close", "Mbyll", "Zatvori"};
inline constexpr InlineText printCoupon{"Print coupon", "Printo kuponin", "Štampaj račun"};

inline constexpr InlineText exportTitle{"Export the SEF log", "Eksporto log-un e SEF", "Izvezi SEF dnevnik"};
inline constexpr InlineText exportExplanation{
    "Every coupon of a period and the device configuration changes, as CSV or PDF, for ATK on request "
    "(Technical requirements art. 25).",
    "Çdo kupon i periudhës dhe ndryshimet e konfigurimit të arkës, si CSV ose PDF, për ATK-në me kërkesë "
    "(Kërkesat teknike neni 25).",
    "Svaki račun perioda i promene podešavanja kase, kao CSV ili PDF, za ATK na zahtev "
    "(Tehnički zahtevi čl. 25)."};
inline constexpr InlineText period{"Period", "Periudha", "Period"};
inline constexpr InlineText cancel{"Cancel", "Anulo", "Otkaži"};
inline constexpr InlineText csv{"CSV", "CSV", "CSV"};
inline constexpr InlineText pdf{"PDF", "PDF", "PDF"};
inline constexpr InlineText from{"From", "Nga", "Od"};
inline constexpr InlineText to{"To", "Deri", "Do"};
inline constexpr InlineText choose{"Choose", "Zgjidh", "Izaberi"};

}  // namespace vt::fiscal_print_texts
