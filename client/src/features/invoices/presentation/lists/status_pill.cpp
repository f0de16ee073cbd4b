/*
 * Puts the result of statusLook() on a pill. The constructor starts blank and fills itself through
 * setInvoice(); overdue is judged at that call, not later.
 */
#include "features/invoices/presentation/lists/status_pill.h"

#include "features/invoices/presentation/lists/invoice_row_look.h"

namespace vt {

StatusPill::StatusPill(const Invoice& invoice, const AppL10n& l10n, QWidget* parent) : AppPill({}, {}, {}, parent) {
  setObjectName(QStringLiteral("statusPill"));
  setInvoice(invoice, l10n);
}

void StatusPill::setInvoice(const Invoice& invoice, const AppL10n& l10n) {
  const StatusLook look = statusLook(invoice);
  setText(look.text.in(l10n));
  setTone(look.tone);
  setIcon(look.icon);
}

}  // namespace vt
