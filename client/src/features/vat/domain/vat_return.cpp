#include "features/vat/domain/vat_return.h"

#include "features/tax/domain/vat_rate.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

constexpr double kReverseChargeRate = 0.18;

// Net and VAT summed by rate, in the order the invoices come.
struct RateSums {
  double net[4] = {};
  double vat[4] = {};

  void add(const RateTotal& total) {
    const auto at = static_cast<std::size_t>(total.vatRate);
    net[at] += total.net;
    vat[at] += total.vat;
  }
  double netOf(VatRate rate) const { return cents(net[static_cast<std::size_t>(rate)]); }
  double vatOf(VatRate rate) const { return cents(vat[static_cast<std::size_t>(rate)]); }
};

}  // namespace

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
  // One pass: each invoice's totals by rate are worked out once.
  RateSums sales;
  RateSums purchases;
  RateSums ownCharge;  // purchases without reverse charge
  double input = 0.0;
  double reverse = 0.0;
  for (const Invoice& invoice : invoices) {
    if (!invoice.posts() || invoice.date.year() != month.year() || invoice.date.month() != month.month()) continue;
    const bool sale = invoice.kind == InvoiceKind::sale;
    (sale ? result.sales : result.purchases).append(invoice);
    for (const RateTotal& total : invoice.byRate()) {
      (sale ? sales : purchases).add(total);
      if (!sale && !invoice.reverseCharge) ownCharge.add(total);
    }
    if (sale) continue;
    if (invoice.reverseCharge)
      reverse += invoice.net() * kReverseChargeRate;
    else if (invoice.vatDeductible())
      input += invoice.vat();
  }

  result.salesStandard = sales.netOf(VatRate::standard);
  result.salesReduced = sales.netOf(VatRate::reduced);
  result.salesExempt = cents(sales.netOf(VatRate::zero) + sales.netOf(VatRate::exempt));
  result.outputVat = cents(sales.vatOf(VatRate::standard) + sales.vatOf(VatRate::reduced));
  result.purchasesStandard = ownCharge.netOf(VatRate::standard);
  result.purchasesReduced = purchases.netOf(VatRate::reduced);
  result.purchasesExempt = cents(purchases.netOf(VatRate::zero) + purchases.netOf(VatRate::exempt));
  result.inputVat = cents(input);
  result.reverseChargeVat = cents(reverse);
  return result;
}

}  // namespace vt
