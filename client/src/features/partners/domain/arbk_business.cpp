#include "features/partners/domain/arbk_business.h"

#include <QStringList>

namespace vt {
namespace {

QString textAt(const Json& row, const char* key) {
  if (!row.is_object()) return {};
  const auto found = row.find(key);
  if (found == row.end() || !found->is_string()) return {};
  return QString::fromStdString(found->get<std::string>());
}

}  // namespace

ArbkBusiness ArbkBusiness::fromRow(const Json& row) {
  return ArbkBusiness{.nui = textAt(row, "nui"),
                      .name = textAt(row, "name"),
                      .kind = textAt(row, "kind"),
                      .status = textAt(row, "status"),
                      .municipality = textAt(row, "municipality")};
}

bool ArbkBusiness::isActive() const {
  if (status.isEmpty()) return true;
  const QString lower = status.toLower();
  return lower.startsWith(QStringLiteral("aktiv")) || lower.startsWith(QStringLiteral("regjistruar"));
}

QString ArbkBusiness::caption() const {
  QStringList parts;
  for (const QString& part : {status, kind, municipality})
    if (!part.isEmpty()) parts.append(part);
  return parts.join(QStringLiteral(" · "));
}

}  // namespace vt
