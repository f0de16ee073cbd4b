#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "features/tax/domain/vat_rate.h"
#include "platform/utils/id.h"

namespace vt {

struct InvoiceLineChanges;

// One line of a document. Money is in euros without VAT.
struct InvoiceLine {
  QString id = newId();
  std::optional<QString> itemId{};
  QString description{};
  // Negative on document types whose sign is -1.
  double quantity = 0.0;
  QString unit = QStringLiteral("copë");
  double unitPrice = 0.0;
  // 0 to 100.
  double discountPercent = 0.0;
  VatRate vatRate = VatRate::standard;
  // Ledger account code; "" leaves it to the document type or the account
  // mapping.
  QString account{};
  std::optional<QDate> expiryDate{};
  QString batch{};
  QString serial{};
  QString category{};

  // cents(quantity × unitPrice × (1 − discountPercent / 100)).
  double net() const;
  // cents(net × the rate's fraction).
  double vat() const;
  // The texts printed under the line, each only when present: "Lot …",
  // "Skadon dd.MM.yyyy", "Nr. serik …", "Kategoria …".
  QStringList traceLines() const;

  // Keeps the id. itemId cannot be cleared through it; clearExpiry removes
  // the expiry date whatever date is given.
  InvoiceLine copyWith(const InvoiceLineChanges& changes) const;

  bool operator==(const InvoiceLine&) const = default;
};

// Arguments of InvoiceLine::copyWith; a value left out keeps the current one.
struct InvoiceLineChanges {
  std::optional<QString> itemId{};
  std::optional<QString> description{};
  std::optional<double> quantity{};
  std::optional<QString> unit{};
  std::optional<double> unitPrice{};
  std::optional<double> discountPercent{};
  std::optional<VatRate> vatRate{};
  std::optional<QString> account{};
  std::optional<QDate> expiryDate{};
  std::optional<QString> batch{};
  std::optional<QString> serial{};
  std::optional<QString> category{};
  bool clearExpiry = false;
};

}  // namespace vt
