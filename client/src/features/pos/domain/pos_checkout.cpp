/*
 * Builds the invoices of till sales and returns without storing anything. A sale goes through
 * invoiceFor with a number already drawn; for a return, returnable gives the limit per sale line
 * and returnInvoiceFor turns the chosen quantities into negative lines. Once saved, those lines
 * come back into returnable through returnOf and lower what a later return may take.
 */
#include "features/pos/domain/pos_checkout.h"

#include <QUuid>
#include <algorithm>

#include "features/invoices/domain/gross_lines.h"
#include "platform/utils/id.h"

namespace vt::pos_checkout {

namespace {

// Return lines get new ids, so they are matched to sale lines by item or description, both of
// which the copy keeps.
QString keyOf(const InvoiceLine& line) { return line.itemId.value_or(line.description); }

double threeDecimals(double value) { return QString::number(value, 'f', 3).toDouble(); }

QString uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace

Quantities returnable(const Invoice& sale, const QList<Invoice>& invoices) {
  QHash<QString, double> returned;
  for (const Invoice& invoice : invoices) {
    if (invoice.returnOf != sale.id || invoice.status == InvoiceStatus::cancelled) continue;
    // Return lines hold negative quantities; the minus makes the sum count goods taken back.
    for (const InvoiceLine& line : invoice.lines) returned[keyOf(line)] += -line.quantity;
  }
  Quantities result;
  for (const InvoiceLine& line : sale.lines) {
    const double sold = std::max(line.quantity, 0.0);
    const double already = returned.value(keyOf(line), 0.0);
    const double taken = std::clamp(already, 0.0, sold);
    // What this line could not absorb passes to the next line with the same key. With 4 returned
    // and lines of 2 and 3, the first takes 2 and leaves 0 returnable; the second takes the other
    // 2 and leaves 1.
    returned[keyOf(line)] = already - taken;
    result.insert(line.id, threeDecimals(sold - taken));
  }
  return result;
}

QString nextNumber(const QList<Invoice>& invoices, const QDateTime& at, const QString& prefix) {
  const QString head = prefix + QLatin1Char('-') + QString::number(at.date().year()).rightJustified(4, QLatin1Char('0')) +
                       QLatin1Char('-');
  // The head contains the year, so numbering starts again at 00001 each year. After POS-2025-00041
  // comes POS-2025-00042; after 99999 the number grows to six digits, as padding never cuts.
  qint64 highest = 0;
  for (const Invoice& invoice : invoices) {
    if (!invoice.number.startsWith(head)) continue;
    bool ok = false;
    const qint64 value = invoice.number.mid(head.size()).toLongLong(&ok);
    if (ok && value > highest) highest = value;
  }
  return head + QString::number(highest + 1).rightJustified(5, QLatin1Char('0'));
}

Invoice returnInvoiceFor(const QDateTime& now, const QString& number, const Quantities& quantities,
                         const Invoice& sale) {
  Invoice invoice;
  invoice.id = newId();
  invoice.companyId = sale.companyId;
  invoice.partnerId = sale.partnerId;
  invoice.partnerName = sale.partnerName;
  invoice.kind = InvoiceKind::sale;
  invoice.number = number;
  invoice.date = now.date();
  invoice.dueDate = now.date();
  invoice.note = QStringLiteral("Kthim për ") + sale.number;
  invoice.returnOf = sale.id;
  invoice.status = InvoiceStatus::issued;
  for (const InvoiceLine& line : sale.lines) {
    const double quantity = quantities.value(line.id, 0.0);
    // Lines without an entry read as 0 and are skipped; the negated test skips NaN as well.
    if (!(quantity > 0)) continue;
    InvoiceLine back = line;
    back.id = uuid();
    back.quantity = -quantity;
    back.expiryDate.reset();
    invoice.lines.push_back(back);
  }
  return invoice;
}

Invoice invoiceFor(const QDateTime& at, const Company& company, const Partner& buyer, const QList<PosLine>& lines,
                   const QString& note, const QString& number) {
  Invoice invoice;
  invoice.id = newId();
  invoice.companyId = company.id;
  invoice.kind = InvoiceKind::sale;
  invoice.number = number;
  invoice.partnerId = buyer.id;
  invoice.partnerName = buyer.name;
  invoice.date = at.date();
  invoice.dueDate = at.date();
  invoice.status = InvoiceStatus::issued;
  invoice.note = note;
  for (const PosLine& line : lines) {
    const InvoiceLine priced{.description = line.name,
                             .quantity = line.quantity,
                             .unit = line.unit,
                             .discountPercent = line.discountPercent,
                             .vatRate = company.isVatRegistered ? VatRate::standard : VatRate::exempt,
                             .account = QStringLiteral("7100")};
    // One ticket line can yield several invoice lines. Each needs its own id, because returnable
    // stores its results by line id and a repeated one would overwrite the earlier result.
    for (InvoiceLine invoiceLine : linesForGross(priced, line.unitGross, line.gross())) {
      invoiceLine.id = uuid();
      invoice.lines.push_back(invoiceLine);
    }
  }
  return invoice;
}

// Every call makes a new id, so an existing walk-in partner must be looked up before calling this.
Partner walkInFor(const QString& companyId) {
  return Partner{.id = newId(),
                 .companyId = companyId,
                 .name = walkInName,
                 .kind = PartnerKind::customer,
                 .country = QStringLiteral("Kosovë"),
                 .paymentTermDays = 0,
                 .isIndividual = true};
}

}  // namespace vt::pos_checkout
