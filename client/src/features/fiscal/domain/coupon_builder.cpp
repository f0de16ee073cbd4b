/*
 * Works out a coupon's amounts from an invoice. couponAmounts takes the totals from the invoice
 * and has couponTaxGroups and couponItems each go over the same lines. Those two round every line
 * to cents before adding, while the totals are rounded once from the invoice's sums.
 */
#include "features/fiscal/domain/coupon_builder.h"

#include <cmath>

#include "features/fiscal/domain/fiscal_service.h"

namespace vt {

// The match is exact and case-sensitive: "Card" gives 1, like any unknown text.
int fiscalPaymentTypeOf(const QString& paymentType) {
  if (paymentType == u"card") return 2;
  if (paymentType == u"voucher") return 3;
  if (paymentType == u"cheque") return 4;
  if (paymentType == u"bank" || paymentType == u"other") return 6;
  return 1;
}

QList<FiscalItem> couponItems(const std::vector<InvoiceLine>& lines, const UnitCodeOf& unitCodeOf) {
  QList<FiscalItem> items;
  QStringList keys;
  for (const InvoiceLine& line : lines) {
    // Seventeen digits tell any two different doubles apart, so nearly equal prices do not merge.
    // The unit enters the key as written, before unitCodeOf, so two spellings of one unit stay
    // separate items.
    const QString letter = fiscalTaxLetter(line.vatRate);
    const QString key = QStringList{line.itemId.value_or(QString()), line.description, line.unit,
                                    QString::number(line.unitPrice, 'g', 17),
                                    QString::number(line.discountPercent, 'g', 17), letter}
                            .join(QLatin1Char('|'));
    const qint64 gross = centsOf(line.net() + line.vat());
    // keys and items grow together, so a key's position is also its item's.
    const qsizetype at = keys.indexOf(key);
    if (at < 0) {
      keys.append(key);
      items.append(FiscalItem{.name = line.description,
                              .unit = unitCodeOf(line.unit),
                              .quantity = line.quantity,
                              .total = gross,
                              .taxRate = letter,
                              .type = QStringLiteral("TT")});
    } else {
      items[at].quantity += line.quantity;
      items[at].total += gross;
    }
  }
  // Prices wait until all lines are merged. A total of 250 cents for quantity 2 gives 250 / 2 *
  // 100 = 12500, which is 1.25 euros.
  for (FiscalItem& item : items) {
    const double per = item.quantity == 0 ? 1.0 : item.quantity;
    item.price = static_cast<qint64>(std::llround(static_cast<double>(item.total) / per * 100.0));
  }
  return items;
}

QList<FiscalTaxGroup> couponTaxGroups(const std::vector<InvoiceLine>& lines) {
  QList<FiscalTaxGroup> groups;
  for (const InvoiceLine& line : lines) {
    const QString letter = fiscalTaxLetter(line.vatRate);
    auto found = std::find_if(groups.begin(), groups.end(),
                              [&letter](const FiscalTaxGroup& group) { return group.taxRate == letter; });
    if (found == groups.end()) {
      groups.append(FiscalTaxGroup{.taxRate = letter});
      // Appending may move the list's storage, so the iterator is taken anew.
      found = groups.end() - 1;
    }
    found->totalForTax += centsOf(line.net());
    found->totalTax += centsOf(line.vat());
  }
  return groups;
}

FiscalCoupon couponAmounts(const Invoice& invoice, const QString& paymentType,
                           const std::optional<QList<FiscalPayment>>& payments, const UnitCodeOf& unitCodeOf) {
  FiscalCoupon coupon;
  coupon.total = centsOf(invoice.gross());
  coupon.totalTax = centsOf(invoice.vat());
  coupon.totalNoTax = centsOf(invoice.net());
  // Summed in euros and rounded once. Quantity 2 at 10.00 with a VAT rate of 0.18 and 10 percent
  // off adds 2.36, or 236 cents.
  double discount = 0;
  for (const InvoiceLine& line : invoice.lines)
    discount += line.quantity * line.unitPrice * (1 + rate(line.vatRate)) * line.discountPercent / 100.0;
  coupon.totalDiscount = centsOf(discount);
  coupon.taxGroups = couponTaxGroups(invoice.lines);
  coupon.items = couponItems(invoice.lines, unitCodeOf);
  // An empty list counts as no payments given, so the coupon still gets one.
  if (payments && !payments->isEmpty()) {
    coupon.payments = *payments;
  } else {
    coupon.payments = {FiscalPayment{.type = fiscalPaymentTypeOf(paymentType), .amount = coupon.total}};
  }
  return coupon;
}

}  // namespace vt
