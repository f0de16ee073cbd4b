#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "features/items/domain/item.h"
#include "features/reports/domain/cards.h"
#include "features/reports/domain/detail_line.h"
#include "features/reports/domain/item_card.h"
#include "features/reports/domain/item_margin.h"
#include "features/reports/domain/period.h"
#include "features/reports/domain/report_period.h"
#include "features/reports/domain/stock_shortage.h"
#include "platform/l10n/app_l10n.h"
#include "platform/tables/report_table.h"

namespace vt {

// The tabs of the cards screen, in chip order. A tab's name is what the
// route's "tab" carries and what the export's file name holds.
enum class CardTab { generalLedger, account, partner, item, margin, salesDetail, purchasesDetail, shortages };

const std::vector<CardTab>& allCardTabs();
QString toName(CardTab tab);
// Exact, case-sensitive.
std::optional<CardTab> cardTabFromName(const QString& name);
QString cardTabTitle(const AppL10n& l10n, CardTab tab);

// The screen's period presets, in chip order: those of the statements page
// (presetPeriod gives their days).
using CardPreset = ReportPreset;
// "01.01.2025 – 31.12.2025".
QString periodText(const Period& period);

// A headline figure above a tab's view.
struct CardFact {
  QString label;
  QString value;
  bool strong = false;

  bool operator==(const CardFact&) const = default;
};

// Opening row, one row per line, totals of debit, credit and the closing.
ReportTable accountCardTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                             const CardStatement& statement);
// The partner's thirteen-column financial card: each line with the balance
// before it, the receivable or payable account and how a payment was made.
ReportTable financialCardTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                               const CardStatement& statement);
// Opening, debit, credit and the closing figure without its sign: "They owe
// us" / "We owe them" for a partner, "Closing balance" for an account.
QList<CardFact> cardFacts(const AppL10n& l10n, const CardStatement& statement, bool partner = false);

using LedgerBlocks = std::vector<std::pair<Account, CardStatement>>;
// Every kept account's opening row and lines, under the account's code.
ReportTable generalLedgerTable(const AppL10n& l10n, const QString& subtitle, const LedgerBlocks& ledger);
// The same rows made head by head from the journal as they are written,
// no account's card held: the general ledger's export.
ReportRowWalk generalLedgerRows(const AppL10n& l10n, QList<JournalEntry> journal,
                                std::shared_ptr<const std::vector<LedgerHead>> heads);

// The stock card with a batch column only when some move carries a batch,
// serial number or expiry.
ReportTable itemCardTable(const AppL10n& l10n, const QString& title, const QString& subtitle, const ItemCard& card);
QList<CardFact> itemCardFacts(const AppL10n& l10n, const ItemCard& card, const QString& unit);

ReportTable marginTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                        const QList<ItemMargin>& margins);
QList<CardFact> marginFacts(const AppL10n& l10n, const QList<ItemMargin>& margins);

// Sale or purchase lines, with a batch column only when a line has a trace.
ReportTable detailTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                        const QList<DetailLine>& lines, InvoiceKind kind);
QList<CardFact> detailFacts(const AppL10n& l10n, const QList<DetailLine>& lines);

ReportTable shortagesTable(const AppL10n& l10n, const QString& title, const QString& subtitle,
                           const QList<StockShortage>& shortages);

// "Example_Co_-generalLedger-20250101-20251231": the company's name with
// every run of other than ASCII letters and digits as "_", the tab's name
// and the period's days. The name part is cut at 100 characters.
QString cardExportName(const QString& companyName, CardTab tab, const Period& period);

}  // namespace vt
