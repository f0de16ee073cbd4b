/*
 * Holds the fixed wording of the reports menus and the analysis page as compile-time constants
 * that any source file can include without duplicate definitions. The languages are told apart by
 * position alone, so a text put in the wrong place compiles and shows in the wrong language.
 */
#pragma once

#include "platform/l10n/inline_text.h"

// The interface texts of the reports: English, Albanian, Serbian.
namespace vt::reports_texts {

// Shared by the office page that asks for a client, its menu entry and the client tab; a change of
// wording shows in all three.
inline constexpr InlineText financialStatements{"Financial statements", "Pasqyrat Financiare", "Finansijski izveštaji"};
inline constexpr InlineText statementsSubtitle{
    "Income statement, balance sheet, cash flow and equity",
    "Bilanci, të ardhurat, rrjedha e parasë dhe ekuiteti",
    "Bilans uspeha, bilans stanja, tokovi gotovine i kapital"};
inline constexpr InlineText profitLossAnalysis{
    "Profit/loss analysis",
    "Analizë Fitim/Humbje",
    "Analiza dobiti/gubitka"};
// Labels the menu entry only; the client tab to the same route takes its label from cards_texts.
inline constexpr InlineText cardsReports{"Cards & reports", "Kartelat", "Kartice"};
inline constexpr InlineText reports{"Reports", "Raportet", "Izveštaji"};
inline constexpr InlineText analysisSubtitle{"Sales, gross and net profit per client, from the journals",
                                            "Shitjet, fitimi bruto dhe neto për klient, nga ditarët",
                                            "Prodaja, bruto i neto dobit po klijentu, iz dnevnika"};
inline constexpr InlineText searchClients{"Search clients…", "Kërko klientë…", "Pretraži klijente…"};
inline constexpr InlineText year{"Year", "Viti", "Godina"};
inline constexpr InlineText client{"Client", "Klienti", "Klijent"};
inline constexpr InlineText revenue{"Revenue from sales and services", "Të hyrat nga shitjet dhe shërbimet",
                                    "Prihodi od prodaje i usluga"};
inline constexpr InlineText grossProfit{"Gross profit", "Fitimi bruto", "Bruto dobit"};
inline constexpr InlineText netProfit{"Net profit", "Fitimi neto", "Neto dobit"};
inline constexpr InlineText noAnalysis{"No analysis yet", "Ende pa analiza", "Još nema analiza"};
// A full sentence that goes with the short title above it.
inline constexpr InlineText noAnalysisMessage{
    "Rows appear once a client has entries in the chosen year.",
    "Rreshtat shfaqen kur një klient ka regjistrime në vitin e zgjedhur.",
    "Redovi se pojavljuju kada klijent ima knjiženja u izabranoj godini."};

}  // namespace vt::reports_texts
