#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the payroll: English, Albanian, Serbian.
namespace vt::payroll_texts {

inline constexpr InlineText payroll{"Payroll", "Pagat", "Plate"};
inline constexpr InlineText payrollTab{"Payroll", "Punonjësit dhe pagat", "Zaposleni i plate"};

}  // namespace vt::payroll_texts
