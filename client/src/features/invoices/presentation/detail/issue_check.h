#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/items/domain/item.h"

namespace vt {

class AppL10n;

// Why a draft may not be issued from its detail screen, or nothing: no line
// with an amount (Invoice::hasIssuableLine); a sale that asks for more of a stock-tracked item than there is, at a company
// that does not allow negative stock, names the short items.
std::optional<QString> issueRefusal(const Invoice& invoice, const QList<Item>& items, const Company& company,
                                    const AppL10n& l10n);

}  // namespace vt
