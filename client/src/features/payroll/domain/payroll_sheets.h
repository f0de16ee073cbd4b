#pragma once

#include <QList>
#include <QString>

#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/payslip.h"
#include "platform/utils/xlsx.h"

namespace vt {

// The words of the bank list in the user's language.
struct BankListWords {
  QString fullName;
  QString personalNumber;
  QString net;
  QString note;
  QString payroll;
  QString total;
};

// The sheet "Pagat" the bank pays the month's net salaries from: one row per
// payslip in the given order, with the personal number and IBAN of the
// active employee it belongs to (empty when there is none), and the total.
XlsxSheet bankPaymentList(const QList<Payslip>& rows, const QList<Employee>& activeEmployees,
                          const QString& monthLabel, const BankListWords& words);
// The same sheet made into `out` row by row.
void writeBankPaymentList(XlsxSheetSink& out, const QList<Payslip>& rows, const QList<Employee>& activeEmployees,
                          const QString& monthLabel, const BankListWords& words);

// "Pagat-banke-2025-03".
QString bankListFileName(int year, int month);

// The sheet "Punetoret" offered as the employee import's template.
XlsxSheet employeeImportTemplate();

}  // namespace vt
