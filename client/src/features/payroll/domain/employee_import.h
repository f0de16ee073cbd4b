#pragma once

#include <QList>
#include <QString>

#include "features/payroll/domain/employee.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"

namespace vt {

// New employees read from a user's table, its columns found by their
// headers in Albanian, English or Serbian (or, without a name header, by
// position). Nothing is stored and existing employees are not looked at.
struct EmployeeImport {
  // In row order, each with a new identifier and the defaults of a new
  // employee.
  QList<Employee> items;
  // Data rows that gave no employee (no name, or no readable gross).
  int skipped = 0;
  // The numbers of the data rows (the first after the header is 1) whose gross salary is
  // negative or not a finite number; they are counted in `skipped`.
  QList<int> invalidSalaryRows;

  // Gross salaries that are not an amount under the imported number rules
  // (whole cents: "1.234" is refused), by row with the header as row 1;
  // counted in `skipped`.
  QList<UnreadableCell> unreadable;

  static EmployeeImport parse(const ImportedTable& table, const QString& companyId);
};

}  // namespace vt
