/*
 * Checks the sheet a bank is given to pay salaries from. Payslips supply the names and net
 * amounts, and the employee list is searched by identifier for the personal number and IBAN; a
 * total row closes the sheet.
 */
#include "features/payroll/domain/payroll_sheets.h"

#include <gtest/gtest.h>

namespace vt {

TEST(PayrollSheets, TheBankListPaysEachLineWithItsEmployeesAccount) {
  const Employee ana{.id = "e1", .name = "Ana", .personalNumber = "111", .iban = "XK05"};
  // The second payslip belongs to an employee who is not in the list. It still gets its row and
  // counts in the total, with the personal number and IBAN left empty.
  const QList<Payslip> rows{{.employeeId = "e1", .employeeName = "Ana", .net = 748.95},
                            {.employeeId = "gone", .employeeName = "Bardh", .net = 432.6}};
  const XlsxSheet sheet = bankPaymentList(rows, {ana}, "March 2025",
                                          {"Full name", "Personal number", "Net", "Note", "Payroll", "Total"});
  EXPECT_EQ(sheet.name, QStringLiteral("Pagat"));
  EXPECT_EQ(sheet.headerRows, 1);
  ASSERT_EQ(sheet.rows.size(), 4);
  EXPECT_EQ(sheet.rows[0], (QVariantList{"Nr.", "Full name", "Personal number", "IBAN", "Net", "Note"}));
  EXPECT_EQ(sheet.rows[1], (QVariantList{1, "Ana", "111", "XK05", 748.95, "Payroll March 2025"}));
  EXPECT_EQ(sheet.rows[2], (QVariantList{2, "Bardh", "", "", 432.6, "Payroll March 2025"}));
  // 748.95 + 432.60 = 1181.55.
  EXPECT_EQ(sheet.rows[3], (QVariantList{"", "Total", "", "", 1181.55, ""}));
  // The month is padded to two digits here, unlike in payslip identifiers.
  EXPECT_EQ(bankListFileName(2025, 3), QStringLiteral("Pagat-banke-2025-03"));
}

}  // namespace vt
