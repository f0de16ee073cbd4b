#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the fixed assets: English, Albanian, Serbian.
namespace vt::assets_texts {

inline constexpr InlineText depreciation{"Depreciation", "Zhvlerësimi", "Amortizacija"};
inline constexpr InlineText depreciationSubtitle{
    "Straight-line depreciation, posted monthly.",
    "Zhvlerësim linear, regjistruar çdo muaj.",
    "Linearna amortizacija, knjižena mesečno."};
inline constexpr InlineText fixedAssets{"Fixed assets", "Asetet", "Osnovna sredstva"};
inline constexpr InlineText fixedAssetsTab{"Fixed assets", "Mjetet themelore", "Osnovna sredstva"};

}  // namespace vt::assets_texts
