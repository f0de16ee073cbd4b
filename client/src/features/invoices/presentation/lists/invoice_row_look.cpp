/*
 * Turns an invoice into the words, tone and icon that a list row or a status pill shows, without
 * touching a widget. The language comes in as an argument, and the moment for judging overdue does
 * too, so the results depend on the arguments alone.
 */
#include "features/invoices/presentation/lists/invoice_row_look.h"

#include <QStringList>

#include "features/invoices/presentation/doc_type_label.h"
#include "features/invoices/presentation/lists/invoice_list_texts.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace texts = invoice_list_texts;

StatusLook statusLook(const Invoice& invoice, const QDateTime& now) {
  // Tested before the switch, so an overdue invoice gets the danger pill whatever its derived
  // status is.
  if (invoice.isOverdue(now)) return {texts::pillOverdue, PillTone::danger, AppIcon{0xe002}};
  switch (invoice.derivedStatus()) {
    case InvoiceStatus::draft:
      return {texts::pillDraft, PillTone::neutral, AppIcon{0xe3c9}};
    case InvoiceStatus::issued:
      return {texts::pillIssued, PillTone::accent, AppIcon{0xe163}};
    case InvoiceStatus::partiallyPaid:
      return {texts::pillPartlyPaid, PillTone::warning, AppIcon{0xe88b}};
    case InvoiceStatus::paid:
      return {texts::pillPaid, PillTone::success, AppIcon{0xe86c}};
    // Leaves the switch for the last return, which also answers for a value outside the
    // enumerators.
    case InvoiceStatus::cancelled:
      break;
  }
  return {texts::pillCancelled, PillTone::neutral, AppIcon{0xe14b}};
}

InvoiceRowTexts invoiceRowTexts(const Invoice& invoice, const AppL10n& l10n) {
  const bool purchase = invoice.kind == InvoiceKind::purchase;
  const bool hasSupplierNumber = purchase && !invoice.supplierNumber.isEmpty();
  InvoiceRowTexts row;
  row.shownNumber = hasSupplierNumber ? invoice.supplierNumber : invoice.number;
  row.title = row.shownNumber + QStringLiteral(" · ") + invoice.partnerName;

  QStringList parts;
  // Our own number moves to the detail line just when the title shows the supplier's, so neither
  // is lost or shown twice.
  if (hasSupplierNumber) parts << invoice.number;
  const DocType type = invoice.type();
  if (type != DocType::purchaseLocal && type != DocType::saleLocal) parts << docTypeLabel(type, l10n);
  parts << formatDate(invoice.date);
  parts << texts::dueDate.in(l10n).toLower() + u' ' + formatDate(invoice.dueDate);
  const QString creator = invoice.createdBy();
  if (!creator.isEmpty()) parts << texts::enteredBy.in(l10n) + u' ' + creator;
  if (purchase && !invoice.vatDeductible()) parts << texts::vatNotDeductible.in(l10n);
  row.detail = parts.join(QStringLiteral(" · "));

  row.dates = formatDate(invoice.date) + QStringLiteral(" · ") + formatDate(invoice.dueDate);
  row.gross = formatMoney(invoice.gross());
  const double open = invoice.outstanding();
  // Both tests count: an amount left on an invoice whose status is not open leaves this text
  // empty.
  if (open > 0 && isOpen(invoice.derivedStatus()))
    row.outstanding = texts::outstanding.in(l10n).toLower() + u' ' + formatMoney(open);
  return row;
}

}  // namespace vt
