#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"
#include "features/pos/domain/pos_payment.h"

namespace vt {

// The pure parts of the point of sale's checkout and returns.
namespace pos_checkout {

// Quantities by sale-line identifier.
using Quantities = QHash<QString, double>;

inline const QString walkInName = QStringLiteral("Konsumatori i fundit");

// What of each line of `sale` may still be returned, given the company's
// invoices (its non-cancelled returns count), to three decimals. Returns
// are charged to the sale's lines in line order per item (or per
// description for lines without an item). A line with a quantity of 0 or
// below has nothing to return.
Quantities returnable(const Invoice& sale, const QList<Invoice>& invoices);

// "<prefix>-<year of at>-" and one more than the highest sequence after that
// head among `invoices` (any status; a rest that is no number counts 0),
// padded to five digits.
QString nextNumber(const QList<Invoice>& invoices, const QDateTime& at, const QString& prefix);

// The unsaved return invoice without payment: negative copies of the lines
// with a quantity to return, dated the day of `now`.
Invoice returnInvoiceFor(const QDateTime& now, const QString& number, const Quantities& quantities,
                         const Invoice& sale);

// The issued, unpaid sale invoice of a checkout. Each ticket line bills what
// the cashier saw (PosLine::gross), VAT included when the company is
// registered for VAT.
Invoice invoiceFor(const QDateTime& at, const Company& company, const Partner& buyer, const QList<PosLine>& lines,
                   const QString& note, const QString& number);

// A new walk-in customer of the company.
Partner walkInFor(const QString& companyId);

}  // namespace pos_checkout

}  // namespace vt
