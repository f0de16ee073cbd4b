#pragma once

#include <QList>
#include <QString>

#include "features/invoices/domain/invoice.h"
#include "features/payroll/domain/employee.h"
#include "features/workspace/workspace_menus.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"

namespace vt {

// The tab counts of one company from the office-wide lists; a list without
// a value counts as empty.
ClientTabCounts countTabs(const QString& companyId, const QList<Invoice>& invoices,
                          const QList<Employee>& employees);

// countTabs over the current office-wide invoices and employees, keyed by
// the company's identifier.
extern const Family<Provider<ClientTabCounts>, QString> clientTabCountsProvider;

}  // namespace vt
