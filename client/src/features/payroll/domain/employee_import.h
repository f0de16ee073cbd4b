#pragma once

#include <QList>
#include <QString>

#include "features/payroll/domain/employee.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"

namespace vt {

// New employees read from a user's table, its columns found by their
// headers in Albanian, English or Serbian under the row that names them
// (underHeaderNaming); a table without a name header is refused
// (LeftOutRow::Reason::noColumns), never read by position. Nothing is
// stored and existing employees are not looked at.
struct EmployeeImport {
  // In row order, each with a new identifier and the defaults of a new
  // employee.
  QList<Employee> items;
  // Every data row that gave no employee: no name, a gross salary that is
  // blank, not an amount under the imported number rules (whole cents:
  // "1.234" is refused) or below zero, or a start date that is no day.
  QList<LeftOutRow> leftOut;

  static EmployeeImport parse(const ImportedTable& table, const QString& companyId);
};

}  // namespace vt
