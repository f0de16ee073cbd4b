#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vt {

// Term of an employment contract; stored by name. A fixed-term contract has
// an end date.
enum class ContractKind { fixed, indefinite };

QString toName(ContractKind kind);
std::optional<ContractKind> contractKindFromName(const QString& name);
// fixed for exactly "fixed", indefinite for anything else or none.
ContractKind parseContractKind(const std::optional<QString>& name);

enum class EmploymentType { fullTime, partTime, intern };

// The stored names: "full_time", "part_time", "intern".
QString toName(EmploymentType type);
std::optional<EmploymentType> employmentTypeFromName(const QString& name);
// fullTime for any text but "part_time" and "intern", and for none.
EmploymentType parseEmploymentType(const std::optional<QString>& name);

// One member of a company's staff. The defaults are what a missing stored
// column reads as and what an imported employee gets. Nothing is validated
// here: an empty name or a zero salary is kept as it stands.
struct Employee {
  QString id{};
  QString companyId{};
  QString name{};
  QString personalNumber{};
  // Printed as the profession in the contract.
  QString position{};
  // Agreed monthly gross salary.
  double grossSalary = 0;
  std::optional<QDate> startDate{};
  // End of a fixed-term contract.
  std::optional<QDate> endDate{};
  // Where the net pay is sent.
  QString iban{};
  // The primary employer withholds wage tax by bands, a secondary one at a
  // flat rate.
  bool isPrimaryEmployer = true;
  // On the payroll: paid and listed.
  bool isActive = true;
  QString address{};
  ContractKind contractKind = ContractKind::indefinite;
  QString probation{};
  int weeklyHours = 40;
  QString workHours = QStringLiteral("08:00–16:00");
  int breakMinutes = 30;
  // Base annual leave in working days, before the length-of-service increase.
  int annualLeaveDays = 20;
  std::optional<QDate> contractSignedOn{};
  QString contractPlace{};
  EmploymentType employmentType = EmploymentType::fullTime;

  bool operator==(const Employee&) const = default;
};

}  // namespace vt
