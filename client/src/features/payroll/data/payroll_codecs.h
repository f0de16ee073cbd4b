#pragma once

#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/leave_request.h"
#include "features/payroll/domain/payslip.h"
#include "platform/data/entity_codec.h"

namespace vt {

// Table "employees". A row without "id", "company_id" or "name" as text, a
// text column holding anything but text, or a date column that holds no date
// cannot be read; a missing column reads as the new employee's default, and a
// fraction of the whole-number columns is dropped.
class EmployeeCodec : public EntityCodec<Employee> {
 public:
  QString table() const override { return QStringLiteral("employees"); }
  QString id(const Employee& employee) const override { return employee.id; }
  QString companyId(const Employee& employee) const override { return employee.companyId; }
  Json toRow(const Employee& employee) const override;
  Employee fromRow(const Json& row) const override;
};

// Table "payslips": at most one row per employee and month, the identifier
// being built from both. "id", "company_id", "employee_id", "year" and
// "month" are required.
class PayslipCodec : public EntityCodec<Payslip> {
 public:
  QString table() const override { return QStringLiteral("payslips"); }
  QString id(const Payslip& payslip) const override { return payslip.id; }
  QString companyId(const Payslip& payslip) const override { return payslip.companyId; }
  Json toRow(const Payslip& payslip) const override;
  Payslip fromRow(const Json& row) const override;
};

// Table "leave_requests". "id", "company_id", "employee_id", "from_date" and
// "to_date" are required; a missing "days" reads as 1 and a missing
// "requested_on" as the first day of leave.
class LeaveCodec : public EntityCodec<LeaveRequest> {
 public:
  QString table() const override { return QStringLiteral("leave_requests"); }
  QString id(const LeaveRequest& leave) const override { return leave.id; }
  QString companyId(const LeaveRequest& leave) const override { return leave.companyId; }
  Json toRow(const LeaveRequest& leave) const override;
  LeaveRequest fromRow(const Json& row) const override;
};

}  // namespace vt
