#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the reports: English, Albanian, Serbian.
namespace vt::reports_texts {

inline constexpr InlineText financialStatements{"Financial statements", "Pasqyrat Financiare", "Finansijski izveštaji"};
inline constexpr InlineText statementsSubtitle{
    "Income statement, balance sheet, cash flow and equity",
    "Bilanci, të ardhurat, rrjedha e parasë dhe ekuiteti",
    "Bilans uspeha, bilans stanja, tokovi gotovine i kapital"};
inline constexpr InlineText profitLossAnalysis{
    "Profit/loss analysis",
    "Analizë Fitim/Humbje",
    "Analiza dobiti/gubitka"};
inline constexpr InlineText cardsReports{"Cards & reports", "Kartelat", "Kartice"};
inline constexpr InlineText reports{"Reports", "Raportet", "Izveštaji"};
inline constexpr InlineText accountCard{"Account card", "Kartela e llogarisë", "Kartica računa"};

}  // namespace vt::reports_texts
