#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "features/invoices/domain/invoice_draft.h"
#include "features/invoices/presentation/editor/invoice_editor_rules.h"
#include "features/partners/domain/partner.h"
#include "platform/l10n/app_l10n.h"

namespace vt::draft_fill {

// "1 line", "21 stavka", "22 stavke", "25 stavki"…
QString linesCountText(const AppL10n& l10n, int count);
QString quotaText(const AppL10n& l10n, int limit);
QString mismatchText(const AppL10n& l10n, double total, double gross);
QString readsText(const AppL10n& l10n, int used, int limit);

// The first partner (not archived) with the draft's VAT number or NUI,
// compared without blanks or case; else the first of the same name.
std::optional<Partner> matchPartner(const std::optional<DraftPartner>& draft, const QList<Partner>& partners);
// The partner made from what the document says of its issuer.
Partner newPartnerOf(const DraftPartner& draft, const QString& companyId, InvoiceKind kind,
                     std::optional<int> termDays);
// Fills the form in one step with the draft and its worked-out lines.
void apply(InvoiceForm& form, const InvoiceDraft& draft, const std::vector<InvoiceLine>& lines,
           const std::optional<Partner>& partner);

}  // namespace vt::draft_fill
