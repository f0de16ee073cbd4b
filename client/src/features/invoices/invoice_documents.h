#pragma once

#include <QByteArray>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/partners/domain/partner.h"
#include "platform/async/future.h"

namespace vt {

class AppL10n;

// The printed invoice as PDF bytes (A4, no fiscal receipt), for other
// features that hand an invoice on: the invoice feature's own document.
Future<QByteArray> invoicePdfBytes(Company company, Invoice invoice, const AppL10n& l10n,
                                   std::optional<Partner> partner);

}  // namespace vt
