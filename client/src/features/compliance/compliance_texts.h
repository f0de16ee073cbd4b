/*
 * Holds the book check's wordings as compile-time constants, each in three languages in a fixed
 * order. Plain sentences are one wording per language; counted ones carry a singular and a plural
 * set, with %n standing for the number, and some add one more Serbian form.
 */
#pragma once

#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"

// The interface texts of the book check: English, Albanian, Serbian.
namespace vt::compliance_texts {

inline constexpr InlineText checks{"Checks", "Kontrollet", "Provere"};
// The last string is the Serbian form for counts such as 2 to 4: 2 greške, but 5 grešaka.
inline constexpr CountedText errors{{"%n error", "%n gabim", "%n greška"}, {"%n errors", "%n gabime", "%n grešaka"},
                                    "%n greške"};
// Needs no extra form, as Serbian has upozorenja for both 2 and 5.
inline constexpr CountedText warnings{{"%n warning", "%n paralajmërim", "%n upozorenje"},
                                      {"%n warnings", "%n paralajmërime", "%n upozorenja"}};
inline constexpr CountedText notes{{"%n note", "%n shënim", "%n napomena"}, {"%n notes", "%n shënime", "%n napomena"},
                                   "%n napomene"};
inline constexpr InlineText nothingFound{"Nothing to flag. The books pass every check in the rule book.",
                                         "Asnjë vërejtje. Librat i kalojnë të gjitha kontrollet e rregullores.",
                                         "Nema primedbi. Knjige prolaze sve provere iz pravilnika."};
inline constexpr InlineText rulesNotModel{
    "Rules from the law, run on every change. Not a model: no cost, no guessing.",
    "Rregulla nga ligji, të kontrolluara në çdo ndryshim. Jo model: pa kosto, pa hamendje.",
    "Pravila iz zakona, proveravaju se pri svakoj promeni. Nije model: bez troška, bez nagađanja."};
inline constexpr InlineText showAll{"Show all", "Shfaqi të gjitha", "Prikaži sve"};

}  // namespace vt::compliance_texts
