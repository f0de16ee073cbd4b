/*
 * Turns a delivery note into a draft sale invoice and links the two in both directions.
 * invoiceFromDeliveryNote prices the note's lines and puts the note's id in the invoice's extra;
 * markInvoiced puts the invoice's id in the note's extra. The first tests for the key the second
 * writes, so the marked note has to be stored before a repeated call yields nothing.
 */
#include "features/invoices/domain/delivery_note_invoice.h"

#include <algorithm>

#include "features/ledger/domain/account_codes.h"

namespace vt {

namespace {

// Other keys of extra are kept; a value that is not an object is replaced by an empty one.
Json withInvoiceId(const Json& extra, const QString& invoiceId) {
  Json copy = extra.is_object() ? extra : Json::object();
  copy["invoiceId"] = invoiceId.toStdString();
  return copy;
}

}  // namespace

std::optional<Invoice> invoiceFromDeliveryNote(const Invoice& note, const QString& number,
                                               const std::vector<PricedItem>& items, bool vatRegistered,
                                               const QDate& today) {
  if (note.type() != DocType::deliveryNote || (note.extra.is_object() && note.extra.contains("invoiceId")))
    return std::nullopt;

  std::vector<InvoiceLine> lines;
  lines.reserve(note.lines.size());
  for (const InvoiceLine& line : note.lines) {
    const PricedItem* item = nullptr;
    if (line.itemId) {
      auto found = std::find_if(items.begin(), items.end(),
                                [&](const PricedItem& candidate) { return candidate.id == *line.itemId; });
      if (found != items.end()) item = &*found;
    }
    double unitPrice = line.unitPrice;
    // A price of zero or below counts as missing; without a matching item the line then costs 0.
    if (unitPrice <= 0) unitPrice = item != nullptr ? item->salePrice : 0.0;
    VatRate vatRate = VatRate::exempt;
    // In a company with VAT, a line whose item is not found takes the standard rate.
    if (vatRegistered) vatRate = item != nullptr ? item->vatRate : VatRate::standard;
    lines.push_back(InvoiceLine{.itemId = line.itemId,
                                .description = line.description,
                                .quantity = line.quantity,
                                .unit = line.unit,
                                .unitPrice = unitPrice,
                                .discountPercent = line.discountPercent,
                                .vatRate = vatRate,
                                .account = item != nullptr ? item->revenueAccount : accounts::kGoodsRevenue,
                                .batch = line.batch,
                                .serial = line.serial,
                                .category = line.category});
  }

  // Keeps the note's payment term: a note of 1 March due 15 March gives 14 days, so an invoice of
  // 10 March is due 24 March. If either date is invalid, the invoice is due today.
  const qint64 span = note.date.isValid() && note.dueDate.isValid() ? note.date.daysTo(note.dueDate) : 0;
  Json extra = Json::object();
  extra["deliveryNoteId"] = note.id.toStdString();
  return Invoice{.companyId = note.companyId,
                 .kind = InvoiceKind::sale,
                 .number = number,
                 .partnerId = note.partnerId,
                 .partnerName = note.partnerName,
                 .date = today,
                 .dueDate = today.addDays(span),
                 .status = InvoiceStatus::draft,
                 .lines = std::move(lines),
                 .note = note.note,
                 .intro = QStringLiteral("Sipas fletëdërgesës ") + note.number,
                 .docType = DocType::saleLocal,
                 .extra = std::move(extra)};
}

Invoice markInvoiced(const Invoice& note, const QString& invoiceId) {
  return note.copyWith({.extra = withInvoiceId(note.extra, invoiceId)});
}

}  // namespace vt
