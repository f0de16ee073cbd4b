#pragma once

#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/invoices/domain/invoice.h"

namespace vt {

// The tax office's unit code of a free unit word.
using UnitCodeOf = std::function<QString(const QString& unit)>;

// Lines that agree on item, description, unit, price, discount and VAT letter
// merge into one item, in the order of their first line; each item's price is
// its gross total per unit in ten-thousandths of a euro (per 1 when the
// quantity is 0).
QList<FiscalItem> couponItems(const std::vector<InvoiceLine>& lines, const UnitCodeOf& unitCodeOf);

// Tax groups by VAT letter, in the order of each letter's first line; net and
// VAT of each line in cents.
QList<FiscalTaxGroup> couponTaxGroups(const std::vector<InvoiceLine>& lines);

// The coupon's money fields and lists for an invoice: totals from the
// invoice's own totals, discount summed over the lines with VAT, payments as
// given or one of `paymentType` for the whole total. Identity, numbering,
// type and status are left to the caller.
FiscalCoupon couponAmounts(const Invoice& invoice, const QString& paymentType,
                           const std::optional<QList<FiscalPayment>>& payments, const UnitCodeOf& unitCodeOf);

}  // namespace vt
