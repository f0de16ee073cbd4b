#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the tools: English, Albanian, Serbian.
namespace vt::tools_texts {

inline constexpr InlineText import{"Import", "Importo", "Uvoz"};
inline constexpr InlineText reportAProblem{"Report a problem", "Raporto problem", "Prijavi problem"};

// The report-a-problem page.
namespace report {
inline constexpr InlineText subtitle{"Help us find it fast: pick the kind and describe it.",
                                     "Ndihmona ta gjejmë shpejt: zgjidh llojin dhe përshkruaje.",
                                     "Pomozi nam da brzo pronađemo: izaberi vrstu i opiši."};
inline constexpr InlineText kind{"Kind of problem", "Lloji i problemit", "Vrsta problema"};
inline constexpr InlineText description{"Description", "Përshkrimi", "Opis"};
inline constexpr InlineText hint{"What happened? Where did you notice it? What did you expect?",
                                 "Çfarë ndodhi? Ku e vute re? Çfarë prisje të ndodhte?",
                                 "Šta se desilo? Gde si primetio? Šta si očekivao?"};
inline constexpr InlineText send{"Send", "Dërgo", "Pošalji"};
inline constexpr InlineText sent{"Sent. We answer within a working day.", "U dërgua. Përgjigjemi brenda një dite pune.",
                                 "Poslato. Odgovaramo u roku od radnog dana."};
inline constexpr InlineText notSent{"The report could not be sent: ", "Raporti nuk u dërgua: ",
                                    "Prijava nije poslata: "};
}  // namespace report

}  // namespace vt::tools_texts
