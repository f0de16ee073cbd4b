#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/tax/domain/vat_rate.h"

namespace vt {

// What an invoice made from a delivery note takes from an item.
struct PricedItem {
  QString id{};
  double salePrice = 0.0;
  VatRate vatRate = VatRate::standard;
  QString revenueAccount{};

  bool operator==(const PricedItem&) const = default;
};

// The draft local sale invoice of a delivery note, dated `today` and due as
// many days later as the note was; nothing when `note` is no delivery note or
// is already invoiced. Lines without a price take the item's sale price;
// a company outside VAT sells every line exempt.
std::optional<Invoice> invoiceFromDeliveryNote(const Invoice& note, const QString& number,
                                               const std::vector<PricedItem>& items, bool vatRegistered,
                                               const QDate& today);

// The delivery note as it is stored once `invoiceId` was made from it.
Invoice markInvoiced(const Invoice& note, const QString& invoiceId);

}  // namespace vt
