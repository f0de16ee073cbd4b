#include "features/partners/domain/partner.h"

namespace vt {

QString toName(PartnerKind kind) {
  switch (kind) {
    case PartnerKind::customer:
      return QStringLiteral("customer");
    case PartnerKind::supplier:
      return QStringLiteral("supplier");
    case PartnerKind::both:
      break;
  }
  return QStringLiteral("both");
}

std::optional<PartnerKind> partnerKindFromName(const QString& name) {
  for (PartnerKind kind : {PartnerKind::customer, PartnerKind::supplier, PartnerKind::both}) {
    if (toName(kind) == name) return kind;
  }
  return std::nullopt;
}

}  // namespace vt
