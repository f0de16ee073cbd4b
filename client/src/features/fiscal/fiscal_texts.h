#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of fiscalisation: English, Albanian, Serbian.
namespace vt::fiscal_texts {

inline constexpr InlineText vantosef{"VantoSEF", "VantoSEF", "VantoSEF"};
// The staff console's page of fiscalisation requests.
inline constexpr InlineText fiscalisationRequests{"Fiscalisation", "Fiskalizimi", "Fiskalizacija"};

// The reasons a coupon is cancelled for, as the cancel dialog and the text
// sent to the tax office name them.
inline constexpr InlineText wrongItem{"Wrong item or quantity", "Artikull ose sasi e gabuar",
                                      "Pogrešan artikal ili količina"};
inline constexpr InlineText wrongPrice{"Wrong price", "Çmim i gabuar", "Pogrešna cena"};
inline constexpr InlineText customerLeft{"Customer gave up or did not pay", "Klienti hoqi dorë ose nuk pagoi",
                                         "Kupac odustao ili nije platio"};
inline constexpr InlineText duplicateReceipt{"Duplicate receipt", "Kupon i dyfishuar", "Dupli račun"};
inline constexpr InlineText testReceipt{"Test receipt", "Kupon prove", "Probni račun"};
inline constexpr InlineText otherReason{"Other", "Tjetër", "Drugo"};

}  // namespace vt::fiscal_texts
