#include "features/partners/domain/partner_list.h"

#include <algorithm>

#include "platform/utils/money_format.h"

namespace vt {

QList<Partner> listedPartners(const QList<Partner>& partners, std::optional<PartnerKind> side,
                              const QString& search) {
  QList<Partner> listed;
  const QString needle = search.toLower();
  for (const Partner& partner : partners) {
    if (partner.isArchived) continue;
    if (side == PartnerKind::customer && partner.kind == PartnerKind::supplier) continue;
    if (side == PartnerKind::supplier && partner.kind == PartnerKind::customer) continue;
    if (!search.isEmpty() && !partner.name.toLower().contains(needle) && !partner.nui.contains(search)) continue;
    listed.append(partner);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Partner& a, const Partner& b) { return a.name < b.name; });
  return listed;
}

double partnerBalance(const Partner& partner, const QList<Invoice>& invoices) {
  double sales = 0;
  double purchases = 0;
  for (const Invoice& invoice : invoices) {
    if (invoice.partnerId != partner.id) continue;
    (invoice.kind == InvoiceKind::sale ? sales : purchases) += invoice.ledgerOutstanding();
  }
  return cents(sales - purchases);
}

}  // namespace vt
