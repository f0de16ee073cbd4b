/*
 * Lists the invoice statuses and converts them to and from their stored names. Reading a name
 * searches allInvoiceStatuses through toName, so a new status must be added to both the list and
 * the switch, or its name will not be read back.
 */
#include "features/invoices/domain/invoice_status.h"

namespace vt {

const std::vector<InvoiceStatus>& allInvoiceStatuses() {
  static const std::vector<InvoiceStatus> statuses{InvoiceStatus::draft, InvoiceStatus::issued,
                                                   InvoiceStatus::partiallyPaid, InvoiceStatus::paid,
                                                   InvoiceStatus::cancelled};
  return statuses;
}

QString toName(InvoiceStatus status) {
  switch (status) {
    case InvoiceStatus::draft:
      return QStringLiteral("draft");
    case InvoiceStatus::issued:
      return QStringLiteral("issued");
    case InvoiceStatus::partiallyPaid:
      return QStringLiteral("partiallyPaid");
    case InvoiceStatus::paid:
      return QStringLiteral("paid");
    case InvoiceStatus::cancelled:
      return QStringLiteral("cancelled");
  }
  return {};
}

std::optional<InvoiceStatus> invoiceStatusFromName(const QString& name) {
  for (InvoiceStatus status : allInvoiceStatuses()) {
    // The comparison is exact and case-sensitive: "Paid" or an empty name gives none.
    if (toName(status) == name) return status;
  }
  return std::nullopt;
}

bool isOpen(InvoiceStatus status) { return status == InvoiceStatus::issued || status == InvoiceStatus::partiallyPaid; }

}  // namespace vt
