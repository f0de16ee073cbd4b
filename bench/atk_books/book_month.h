#pragma once

#include <QList>

#include "features/invoices/domain/invoice.h"
#include "features/vat/domain/atk_books.h"

namespace vt::bench {

// A month of a company's invoices for the books' benchmarks, with their
// partners and items.
struct Month {
  AtkBooks::Partners partners;
  AtkBooks::Items items;
  QList<Invoice> sales;
  QList<Invoice> purchases;
};

// March 2025 with `invoices` sales and as many purchases, five lines each,
// over 2,000 partners (one in five abroad) and 200 items; the same every
// time (a fixed seed). The invoices belong to company "c1".
Month month(int invoices);

}  // namespace vt::bench
