/*
 * Converts invoice kinds to their stored names and back; the reverse lookup walks
 * allInvoiceKinds(), so a new kind must be added to that list as well as to the switch.
 */
#include "features/invoices/domain/invoice_kind.h"

namespace vt {

const std::vector<InvoiceKind>& allInvoiceKinds() {
  static const std::vector<InvoiceKind> kinds{InvoiceKind::sale, InvoiceKind::purchase};
  return kinds;
}

QString toName(InvoiceKind kind) {
  switch (kind) {
    case InvoiceKind::sale:
      return QStringLiteral("sale");
    case InvoiceKind::purchase:
      return QStringLiteral("purchase");
  }
  return {};
}

std::optional<InvoiceKind> invoiceKindFromName(const QString& name) {
  for (InvoiceKind kind : allInvoiceKinds()) {
    if (toName(kind) == name) return kind;
  }
  return std::nullopt;
}

}  // namespace vt
