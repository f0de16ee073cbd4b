#include "features/declarations/domain/declaration.h"

namespace vt {

QString codeOf(DeclarationType type) {
  switch (type) {
    case DeclarationType::wm: return QStringLiteral("WM");
    case DeclarationType::wr: return QStringLiteral("WR");
    case DeclarationType::tv: return QStringLiteral("TV");
    case DeclarationType::il: return QStringLiteral("IL");
    case DeclarationType::ql: return QStringLiteral("QL");
    case DeclarationType::cd: return QStringLiteral("CD");
    case DeclarationType::pd: return QStringLiteral("PD");
  }
  return {};
}

std::optional<DeclarationType> fromCode(const QString& code) {
  for (DeclarationType type : kDeclarationTypes)
    if (codeOf(type) == code) return type;
  return std::nullopt;
}

QString toName(DeclarationStatus status) {
  return status == DeclarationStatus::submitted ? QStringLiteral("submitted") : QStringLiteral("draft");
}

std::optional<DeclarationStatus> declarationStatusFromName(const QString& name) {
  for (DeclarationStatus status : {DeclarationStatus::draft, DeclarationStatus::submitted})
    if (toName(status) == name) return status;
  return std::nullopt;
}

QString Declaration::idFor(const QString& companyId, DeclarationType type, const QString& period) {
  return companyId + QLatin1Char(':') + codeOf(type) + QLatin1Char(':') + period;
}

Declaration Declaration::copyWith(DeclarationStatus newStatus, std::optional<QDateTime> newSubmittedAt,
                                  bool clearSubmitted) const {
  Declaration copy = *this;
  copy.status = newStatus;
  copy.submittedAt = clearSubmitted ? std::nullopt : newSubmittedAt;
  return copy;
}

}  // namespace vt
