#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vt {

// Where a document stands. Stored by name.
enum class InvoiceStatus { draft, issued, partiallyPaid, paid, cancelled };

// Every status in declaration order.
const std::vector<InvoiceStatus>& allInvoiceStatuses();

QString toName(InvoiceStatus status);
std::optional<InvoiceStatus> invoiceStatusFromName(const QString& name);

// Issued and not yet fully paid: issued or partiallyPaid.
bool isOpen(InvoiceStatus status);

}  // namespace vt
