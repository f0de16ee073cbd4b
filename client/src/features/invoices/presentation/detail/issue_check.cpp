/*
 * Turns the checks before issuing into one optional text: no value lets the invoice through,
 * otherwise the text is the reason in the user's language.
 */
#include "features/invoices/presentation/detail/issue_check.h"

#include <QStringList>

#include "features/invoices/invoices_texts.h"
#include "features/invoices/presentation/detail/invoice_detail_texts.h"
#include "features/items/domain/stock_moves.h"
#include "platform/utils/money_format.h"

namespace vt {

std::optional<QString> issueRefusal(const Invoice& invoice, const QList<Item>& items, const Company& company,
                                    const AppL10n& l10n) {
  if (!invoice.hasIssuableLine()) return invoices_texts::nothingToIssue.in(l10n);
  // Leaves before shortages are worked out, so they never block such a company.
  if (company.allowNegativeStock) return std::nullopt;
  const QList<Shortage> shortages = StockMoves::shortages(invoice, items, invoice);
  if (shortages.isEmpty()) return std::nullopt;
  QStringList named;
  for (const Shortage& shortage : shortages) {
    // The id stands in when no item in the list matches.
    QString name = shortage.itemId;
    for (const Item& item : items)
      if (item.id == shortage.itemId) name = item.name;
    // Asked first, available second: 5 asked of 3 reads like "Bolt (5 / 3)".
    named << name + QStringLiteral(" (") + formatNumber(shortage.asked) + QStringLiteral(" / ") +
                 formatNumber(shortage.available) + u')';
  }
  return invoice_detail_texts::notEnoughStock.in(l10n) + named.join(QStringLiteral(", "));
}

}  // namespace vt
