#pragma once

#include <QDateTime>

#include "features/invoices/domain/invoice.h"

namespace vt {

namespace FiscalRules {

// Whether a sale may still be cancelled at `moment`: only on the invoice's own
// calendar day, the moment's date read in its own time zone (local time for
// QDateTime::currentDateTime); from the next day on its goods come back
// through a return. The coupon's time of issue plays no part.
bool canCancelOn(const Invoice& invoice, const QDateTime& moment);

}  // namespace FiscalRules

}  // namespace vt
