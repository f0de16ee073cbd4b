#pragma once

#include <QDateTime>
#include <QString>

#include "features/invoices/domain/invoice.h"
#include "platform/l10n/inline_text.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"

namespace vt {

// What the status pill of an invoice shows.
struct StatusLook {
  InlineText text{};
  PillTone tone = PillTone::neutral;
  AppIcon icon{};
};

// "Overdue" whenever the invoice is overdue at `now`, else its status as its
// payments give it (a paid invoice stored as issued shows paid).
StatusLook statusLook(const Invoice& invoice, const QDateTime& now = QDateTime::currentDateTime());

// The texts of one invoice row.
struct InvoiceRowTexts {
  // A purchase shows the supplier's number when it has one.
  QString shownNumber;
  // Shown number, " · ", partner.
  QString title;
  // The wide layout's second line.
  QString detail;
  // Invoice date " · " due date: the compact layout's third line.
  QString dates;
  QString gross;
  // "outstanding 12,00 €" for an open invoice with money still due, else "".
  QString outstanding;
};

InvoiceRowTexts invoiceRowTexts(const Invoice& invoice, const AppL10n& l10n);

}  // namespace vt
