#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the onboarding: English, Albanian, Serbian.
namespace vt::onboarding_texts {

inline constexpr InlineText companyApplications{"Company applications", "Aplikimet e bizneseve", "Prijave firmi"};

}  // namespace vt::onboarding_texts
