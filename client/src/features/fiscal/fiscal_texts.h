#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of fiscalisation: English, Albanian, Serbian.
namespace vt::fiscal_texts {

inline constexpr InlineText vantosef{"VantoSEF", "VantoSEF", "VantoSEF"};
inline constexpr InlineText fiscalisationRequests{
    "Fiscalisation requests",
    "Kërkesat për fiskalizim",
    "Zahtevi za fiskalizaciju"};

}  // namespace vt::fiscal_texts
