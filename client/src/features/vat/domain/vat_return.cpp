/*
 * Adds up one month's posted invoices into the figures of a VAT return. forMonth goes through the
 * list once, gathering sales by rate and purchase lines by filing, then rounds the sums into the
 * result. payable and creditCarried work from those stored totals.
 */
#include "features/vat/domain/vat_return.h"

#include "features/tax/domain/vat_rate.h"
#include "features/vat/domain/purchase_filing.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

// Amounts summed by rate or filing, in the order the invoices come.
struct Sums {
  // Indexed by the enum's number; PurchaseFiling fills all five slots, so a sixth value needs a
  // larger array.
  double of[5] = {};

  template <class Key>
  void add(Key key, double amount) {
    of[static_cast<std::size_t>(key)] += amount;
  }
  template <class Key>
  double at(Key key) const {
    return cents(of[static_cast<std::size_t>(key)]);
  }
};

}  // namespace

// Reverse-charge VAT is both owed and deducted, so it cancels out. A negative result is a credit.
double VatReturn::payable() const { return cents(outputVat + reverseChargeVat - inputVat - reverseChargeVat); }

double VatReturn::creditCarried() const {
  const double due = payable();
  return due < 0 ? -due : 0.0;
}

QString VatReturn::periodLabel() const {
  return QStringLiteral("%1/%2").arg(month.month(), 2, 10, QLatin1Char('0')).arg(month.year());
}

VatReturn VatReturn::forMonth(const QList<Invoice>& invoices, const QDate& month) {
  VatReturn result;
  result.month = month;
  Sums salesNet;
  Sums salesVat;
  Sums filed;
  double input = 0.0;
  double reverse = 0.0;
  for (const Invoice& invoice : invoices) {
    if (!invoice.posts() || invoice.date.year() != month.year() || invoice.date.month() != month.month()) continue;
    const bool sale = invoice.kind == InvoiceKind::sale;
    (sale ? result.sales : result.purchases).append(invoice);
    if (sale) {
      for (const RateTotal& total : invoice.byRate()) {
        salesNet.add(total.vatRate, total.net);
        salesVat.add(total.vatRate, total.vat);
      }
      continue;
    }
    for (const InvoiceLine& line : invoice.lines) filed.add(filingOf(invoice, line), filedAmount(invoice, line));
    // The vt:: prefix is needed because the plain name would find the class's own member. VAT that
    // may not be deducted stays out of the input sum, since filedAmount has already counted it in
    // the gross.
    if (invoice.reverseCharge)
      reverse += vt::reverseChargeVat(invoice);
    else if (invoice.vatDeductible())
      input += invoice.vat();
  }

  result.salesStandard = salesNet.at(VatRate::standard);
  result.salesReduced = salesNet.at(VatRate::reduced);
  result.salesExempt = cents(salesNet.at(VatRate::zero) + salesNet.at(VatRate::exempt));
  result.outputVatStandard = salesVat.at(VatRate::standard);
  result.outputVatReduced = salesVat.at(VatRate::reduced);
  result.outputVat = cents(result.outputVatStandard + result.outputVatReduced);
  result.purchasesStandard = filed.at(PurchaseFiling::standard);
  result.purchasesReduced = filed.at(PurchaseFiling::reduced);
  // Non-deductible lines join this box at their gross, exempt ones at their net.
  result.purchasesExempt = cents(filed.at(PurchaseFiling::exempt) + filed.at(PurchaseFiling::nonDeductible));
  result.inputVat = cents(input);
  result.reverseChargeVat = cents(reverse);
  return result;
}

}  // namespace vt
