#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/invoices/domain/doc_type.h"
#include "features/invoices/domain/invoice.h"
#include "features/invoices/domain/invoice_kind.h"

namespace vt {

// The next free number of a new document of `kind` and `type` (absent: the
// local type of the kind) in `year`: the type's prefix (for a local sale the
// company's prefix, or "F-" when it has none), the year, "-" and one more
// than the highest sequence among `invoices` of the same kind and type,
// padded to three digits. A number counts when it ends in digits (the
// sequence) and holds the year anywhere; other types never count.
QString nextNumberAmong(const QList<Invoice>& invoices, InvoiceKind kind, const QString& companyPrefix,
                        std::optional<DocType> type, int year);

}  // namespace vt
