#pragma once

#include <QList>
#include <QString>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "features/invoices/domain/invoice.h"
#include "features/payroll/domain/employee.h"
#include "features/rent/domain/rent.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// What kind of client a company is, shown as pills.
enum class ClientTrait { sefTill, sefOnly, pharmacy, weapons, rentACar, vat, noVat, employees, rent, empty };

// The traits of one client with its counts of active staff and tills.
struct ClientProfile {
  QList<ClientTrait> traits{};
  int employeeCount = 0;
  int deviceCount = 0;

  // From firm-wide lists, which may hold other companies' records; an empty
  // list stands for data still loading.
  static ClientProfile of(const Company& company, const QList<FiscalDevice>& devices,
                          const QList<Employee>& employees, const QList<Invoice>& invoices,
                          const QList<RentContract>& rents);

  bool has(ClientTrait trait) const { return traits.contains(trait); }

  bool operator==(const ClientProfile&) const = default;
};

// The pill text of a trait; `employees` shows the profile's staff count.
QString traitLabel(ClientTrait trait, const ClientProfile& profile, const AppL10n& l10n);
// The tooltip of a pill, empty for all but sefOnly.
QString traitTooltip(ClientTrait trait, const AppL10n& l10n);

}  // namespace vt
