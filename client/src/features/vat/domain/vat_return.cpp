#include "features/vat/domain/vat_return.h"

#include "features/tax/domain/vat_rate.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

constexpr double kReverseChargeRate = 0.18;

bool counts(const Invoice& invoice) {
  return invoice.status != InvoiceStatus::draft && invoice.status != InvoiceStatus::cancelled;
}

double sumNet(const QList<Invoice>& invoices, VatRate rate) {
  double sum = 0.0;
  for (const Invoice& invoice : invoices)
    for (const RateTotal& total : invoice.byRate())
      if (total.vatRate == rate) sum += total.net;
  return cents(sum);
}

double sumVat(const QList<Invoice>& invoices, VatRate rate) {
  double sum = 0.0;
  for (const Invoice& invoice : invoices)
    for (const RateTotal& total : invoice.byRate())
      if (total.vatRate == rate) sum += total.vat;
  return cents(sum);
}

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
  for (const Invoice& invoice : invoices) {
    if (!counts(invoice) || invoice.date.year() != month.year() || invoice.date.month() != month.month()) continue;
    (invoice.kind == InvoiceKind::sale ? result.sales : result.purchases).append(invoice);
  }
  QList<Invoice> ownCharge;
  for (const Invoice& purchase : std::as_const(result.purchases))
    if (!purchase.reverseCharge) ownCharge.append(purchase);

  result.salesStandard = sumNet(result.sales, VatRate::standard);
  result.salesReduced = sumNet(result.sales, VatRate::reduced);
  result.salesExempt = cents(sumNet(result.sales, VatRate::zero) + sumNet(result.sales, VatRate::exempt));
  result.outputVat = cents(sumVat(result.sales, VatRate::standard) + sumVat(result.sales, VatRate::reduced));
  result.purchasesStandard = sumNet(ownCharge, VatRate::standard);
  result.purchasesReduced = sumNet(result.purchases, VatRate::reduced);
  result.purchasesExempt =
      cents(sumNet(result.purchases, VatRate::zero) + sumNet(result.purchases, VatRate::exempt));

  double input = 0.0;
  double reverse = 0.0;
  for (const Invoice& purchase : std::as_const(result.purchases)) {
    if (purchase.reverseCharge)
      reverse += purchase.net() * kReverseChargeRate;
    else if (purchase.vatDeductible())
      input += purchase.vat();
  }
  result.inputVat = cents(input);
  result.reverseChargeVat = cents(reverse);
  return result;
}

}  // namespace vt
