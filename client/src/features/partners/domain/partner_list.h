#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"

namespace vt {

// The partners a register shows: not archived; with `side` customer the
// suppliers are left out, with supplier the customers (a partner of kind
// both passes either); with a search text, those whose lower-case name holds
// the lower-case text or whose NUI holds it as typed. Sorted by name in
// character-code order.
QList<Partner> listedPartners(const QList<Partner>& partners, std::optional<PartnerKind> side,
                              const QString& search);

// What the company's documents with the partner leave in the ledger
// (Invoice::ledgerOutstanding): the sales' part minus the purchases', in
// whole cents. Positive is owed to the company.
double partnerBalance(const Partner& partner, const QList<Invoice>& invoices);

}  // namespace vt
