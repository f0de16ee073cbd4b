#pragma once

#include "features/invoices/domain/invoice.h"

namespace vt {

// What the document's entry puts on its partner's account, 1200 for a sale
// and 2000 for a purchase, as what the partner owes or is owed: positive on
// an invoice, negative on a credit note or return. A sale's gross; a
// purchase's gross less the tax withheld from the supplier, its net alone
// under reverse charge (the VAT is the buyer's to account for), and on an
// import what the supplier, carriers and the like are owed, without the
// duty and VAT owed to customs. Given whatever the status, as if it posted.
double partnerAmount(const Invoice& invoice);

}  // namespace vt
