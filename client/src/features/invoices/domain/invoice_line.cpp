#include "features/invoices/domain/invoice_line.h"

#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"

namespace vt {

double InvoiceLine::net() const { return cents(quantity * unitPrice * (1 - discountPercent / 100)); }

double InvoiceLine::vat() const { return cents(net() * rate(vatRate)); }

QStringList InvoiceLine::traceLines() const {
  QStringList lines;
  if (!batch.isEmpty()) lines << QStringLiteral("Lot ") + batch;
  if (expiryDate && expiryDate->isValid()) lines << QStringLiteral("Skadon ") + formatDate(*expiryDate);
  if (!serial.isEmpty()) lines << QStringLiteral("Nr. serik ") + serial;
  if (!category.isEmpty()) lines << QStringLiteral("Kategoria ") + category;
  return lines;
}

InvoiceLine InvoiceLine::copyWith(const InvoiceLineChanges& changes) const {
  return InvoiceLine{
      .id = id,
      .itemId = changes.itemId ? changes.itemId : itemId,
      .description = changes.description.value_or(description),
      .quantity = changes.quantity.value_or(quantity),
      .unit = changes.unit.value_or(unit),
      .unitPrice = changes.unitPrice.value_or(unitPrice),
      .discountPercent = changes.discountPercent.value_or(discountPercent),
      .vatRate = changes.vatRate.value_or(vatRate),
      .account = changes.account.value_or(account),
      .expiryDate = changes.clearExpiry ? std::nullopt : (changes.expiryDate ? changes.expiryDate : expiryDate),
      .batch = changes.batch.value_or(batch),
      .serial = changes.serial.value_or(serial),
      .category = changes.category.value_or(category),
  };
}

}  // namespace vt
