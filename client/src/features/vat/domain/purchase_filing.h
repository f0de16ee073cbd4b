#pragma once

#include "features/invoices/domain/invoice.h"

namespace vt {

// Where the VAT books and the VAT return file a purchase line: one rule, so
// that the purchase book's columns and the return's boxes hold the same
// documents.
enum class PurchaseFiling {
  // Zero-rated or exempt.
  exempt,
  // Taxed, on a purchase whose VAT may not be deducted: filed at its gross.
  nonDeductible,
  standard,
  reduced,
  // Any line of a reverse-charge purchase.
  reverseCharge,
};

PurchaseFiling filingOf(const Invoice& purchase, const InvoiceLine& line);

// What the line adds to its box: the gross of a non-deductible line, the net
// of any other.
double filedAmount(const Invoice& purchase, const InvoiceLine& line);

// The VAT a reverse-charge purchase owes and deducts: each line's net at
// 18 % in cents, summed as a document's VAT is.
double reverseChargeVat(const Invoice& purchase);

}  // namespace vt
