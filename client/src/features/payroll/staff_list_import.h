#pragma once

#include <QList>

#include "features/payroll/domain/employee.h"
#include "platform/async/future.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace vt {

// Merges the employees into the company's staff (by personal number, else by name)
// through the payroll's controller; fails with its error text when it
// refuses. For other features' imports.
Future<void> importStaffList(ProviderContainer& container, QList<Employee> employees, QString companyId);

// The employee import of one company from a spreadsheet or CSV: the import
// dialogs with the "Punetoret-shablloni" template, then the merge of what
// the user accepted. Success tells the count of rows imported (and the rows
// left out for their gross salary) in a snack bar over `context`; a refused
// merge tells its reason there. Nothing is stored after a cancel, or when
// the table held no employee. Never fails.
Future<void> showEmployeeImport(QWidget* context, ProviderContainer& container, QString companyId);

}  // namespace vt
