#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/invoices/domain/invoice.h"

namespace vt {

// One line of a sale or purchase document, with its document.
struct DetailLine {
  Invoice invoice;
  InvoiceLine line;

  // The lines of the documents of `kind` (neither draft nor cancelled) of
  // days `from` to `to`, of the partner and of the item when given; by date,
  // then number.
  static QList<DetailLine> of(const QList<Invoice>& invoices, const QDate& from, const QDate& to, InvoiceKind kind,
                              const std::optional<QString>& itemId = std::nullopt,
                              const std::optional<QString>& partnerId = std::nullopt);
};

}  // namespace vt
