#pragma once

#include <QList>

#include "features/payroll/domain/employee.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

namespace vt {

// Merges the employees into the company's staff (by personal number, else by name)
// through the payroll's controller; fails with its error text when it
// refuses. For other features' imports.
Future<void> importStaffList(ProviderContainer& container, QList<Employee> employees, QString companyId);

}  // namespace vt
