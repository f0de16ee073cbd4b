/*
 * Converts contract kinds and employment types to their stored names and back. toName is the
 * single source of the names; the FromName functions search through it and report an unknown text
 * as nullopt, while the parse functions always settle on a value.
 */
#include "features/payroll/domain/employee.h"

namespace vt {

QString toName(ContractKind kind) {
  switch (kind) {
    case ContractKind::fixed:
      return QStringLiteral("fixed");
    case ContractKind::indefinite:
      return QStringLiteral("indefinite");
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new kind is not handled.
  return {};
}

std::optional<ContractKind> contractKindFromName(const QString& name) {
  for (ContractKind kind : {ContractKind::fixed, ContractKind::indefinite}) {
    if (toName(kind) == name) return kind;
  }
  return std::nullopt;
}

ContractKind parseContractKind(const std::optional<QString>& name) {
  return name && *name == QLatin1String("fixed") ? ContractKind::fixed : ContractKind::indefinite;
}

QString toName(EmploymentType type) {
  switch (type) {
    case EmploymentType::fullTime:
      return QStringLiteral("full_time");
    case EmploymentType::partTime:
      return QStringLiteral("part_time");
    case EmploymentType::intern:
      return QStringLiteral("intern");
  }
  return {};
}

std::optional<EmploymentType> employmentTypeFromName(const QString& name) {
  // A new type has to be added to this list as well as to toName, or its stored name would read
  // back as full time.
  for (EmploymentType type : {EmploymentType::fullTime, EmploymentType::partTime, EmploymentType::intern}) {
    if (toName(type) == name) return type;
  }
  return std::nullopt;
}

EmploymentType parseEmploymentType(const std::optional<QString>& name) {
  if (!name) return EmploymentType::fullTime;
  return employmentTypeFromName(*name).value_or(EmploymentType::fullTime);
}

}  // namespace vt
