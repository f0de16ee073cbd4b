/*
 * Builds two Excel sheets as plain rows: the net-salary list for the bank and a sample for
 * importing employees. The bank list has a single writer that pushes rows into a sink, and the
 * variant returning a finished sheet runs that same writer, so a change to the columns is made
 * once.
 */
#include "features/payroll/domain/payroll_sheets.h"

#include <QHash>

#include "platform/utils/money_format.h"

namespace vt {

XlsxSheet bankPaymentList(const QList<Payslip>& rows, const QList<Employee>& activeEmployees,
                          const QString& monthLabel, const BankListWords& words) {
  return heldSheet([&](XlsxSheetSink& out) { writeBankPaymentList(out, rows, activeEmployees, monthLabel, words); });
}

void writeBankPaymentList(XlsxSheetSink& out, const QList<Payslip>& rows, const QList<Employee>& activeEmployees,
                          const QString& monthLabel, const BankListWords& words) {
  // Holds pointers into activeEmployees, so that list has to stay unchanged until the rows are
  // written. If an id occurs twice, the later employee wins.
  QHash<QString, const Employee*> byId;
  for (const Employee& employee : activeEmployees) byId.insert(employee.id, &employee);
  out.beginSheet({.name = QStringLiteral("Pagat"),
                  .rows = {{QStringLiteral("Nr."), words.fullName, words.personalNumber, QStringLiteral("IBAN"),
                            words.net, words.note}},
                  .headerRows = 1,
                  .merges = {},
                  .colWidths = {{1, 6}, {2, 28}, {3, 14}, {4, 26}, {5, 12}, {6, 22}}});
  double total = 0;
  int number = 0;
  for (const Payslip& payslip : rows) {
    const Employee* employee = byId.value(payslip.employeeId);
    // value() gives a null pointer for an unknown id; such a row keeps its number, name and net
    // and counts towards the total.
    out.addRow({++number, payslip.employeeName, employee ? employee->personalNumber : QString(),
                employee ? employee->iban : QString(), payslip.net, words.payroll + u' ' + monthLabel});
    total += payslip.net;
  }
  // Adding doubles can leave a tiny remainder, which cents removes from the printed sum.
  out.addRow({QString(), words.total, QString(), QString(), cents(total), QString()});
}

QString bankListFileName(int year, int month) {
  return QStringLiteral("Pagat-banke-%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

XlsxSheet employeeImportTemplate() {
  // The salary is a number cell, while the personal number, IBAN and date are text and keep their
  // digits as written.
  return XlsxSheet{.name = QStringLiteral("Punetoret"),
                   .rows = {{QStringLiteral("Emri dhe mbiemri"), QStringLiteral("Numri personal"),
                             QStringLiteral("Pozita"), QStringLiteral("Paga bruto"), QStringLiteral("IBAN"),
                             QStringLiteral("Data e fillimit")},
                            {QStringLiteral("Arta Shembulli"), QStringLiteral("1234567890"),
                             QStringLiteral("Menaxhere"), 850, QStringLiteral("XK051212012345678906"),
                             QStringLiteral("01.02.2024")}},
                   .headerRows = 1,
                   .merges = {},
                   .colWidths = {{1, 26}, {2, 16}, {3, 20}, {4, 12}, {5, 28}, {6, 14}}};
}

}  // namespace vt
