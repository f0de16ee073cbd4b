#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/invoices/domain/invoice.h"

namespace vt {

// A company's VAT position for one calendar month, from its invoices: bases
// by rate, output VAT, deductible input VAT, the VAT of reverse-charge
// purchases, what is payable and the credit carried. Amounts in euros, each
// rounded to cents. It does not look at the company: callers pass one
// company's invoices.
struct VatReturn {
  QDate month{};
  double salesStandard = 0.0;
  double salesReduced = 0.0;
  // Zero-rated plus exempt.
  double salesExempt = 0.0;
  // Each document's VAT as the ledger posts it (the sum of its lines' VAT),
  // by rate; outputVat is their sum.
  double outputVatStandard = 0.0;
  double outputVatReduced = 0.0;
  double outputVat = 0.0;
  // The purchases' bases as the purchase book files them (PurchaseFiling):
  // reverse-charge purchases left out; the exempt base also holds taxed
  // purchases whose VAT may not be deducted, at their gross.
  double purchasesStandard = 0.0;
  double purchasesReduced = 0.0;
  double purchasesExempt = 0.0;
  double inputVat = 0.0;
  // Each reverse-charge purchase's VAT (reverseChargeVat), summed.
  double reverseChargeVat = 0.0;
  // The month's documents the ledger posts (Invoice::posts) of each kind,
  // in the order given: a sale counts once, however it was delivered.
  QList<Invoice> sales{};
  QList<Invoice> purchases{};

  // Output VAT less deductible input VAT; the reverse-charge VAT is both
  // owed and deducted, so it leaves this unchanged. Negative is a credit.
  double payable() const;
  double creditCarried() const;
  // "MM/yyyy".
  QString periodLabel() const;

  // The month that holds `month` (any day of it).
  static VatReturn forMonth(const QList<Invoice>& invoices, const QDate& month);
};

}  // namespace vt
