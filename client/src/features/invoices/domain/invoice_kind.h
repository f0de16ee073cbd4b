#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vt {

// Whether a document sells or buys. Stored by name.
enum class InvoiceKind { sale, purchase };

// Every kind in declaration order.
const std::vector<InvoiceKind>& allInvoiceKinds();

QString toName(InvoiceKind kind);
std::optional<InvoiceKind> invoiceKindFromName(const QString& name);

}  // namespace vt
