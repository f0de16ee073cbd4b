#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the book check: English, Albanian, Serbian.
namespace vt::compliance_texts {

inline constexpr InlineText checks{"Checks", "Kontrollet", "Provere"};
inline constexpr InlineText errors{"errors", "gabime", "greške"};
inline constexpr InlineText warnings{"warnings", "paralajmërime", "upozorenja"};
inline constexpr InlineText notes{"notes", "shënime", "napomene"};
inline constexpr InlineText nothingFound{"Nothing to flag. The books pass every check in the rule book.",
                                         "Asnjë vërejtje. Librat i kalojnë të gjitha kontrollet e rregullores.",
                                         "Nema primedbi. Knjige prolaze sve provere iz pravilnika."};
inline constexpr InlineText rulesNotModel{
    "Rules from the law, run on every change. Not a model: no cost, no guessing.",
    "Rregulla nga ligji, të kontrolluara në çdo ndryshim. Jo model: pa kosto, pa hamendje.",
    "Pravila iz zakona, proveravaju se pri svakoj promeni. Nije model: bez troška, bez nagađanja."};
inline constexpr InlineText showAll{"Show all", "Shfaqi të gjitha", "Prikaži sve"};

}  // namespace vt::compliance_texts
