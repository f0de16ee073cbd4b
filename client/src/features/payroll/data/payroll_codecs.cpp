/*
 * Translates employees, payslips and leave requests to stored rows and back. Each toRow writes a
 * complete row, and each fromRow wraps the row in a RowReader that knows the table name, then
 * pulls the columns through the small helpers at the top. Those helpers decide what a null column
 * means: a default for optional columns, a refusal for the required ones. A column name has to
 * match between toRow and fromRow, or a saved value is not found again.
 */
#include "features/payroll/data/payroll_codecs.h"

#include <cmath>

#include "platform/data/column_values.h"
#include "platform/data/row_reader.h"
#include "platform/data/stored_day.h"

namespace vt {

namespace {

// A day that is not set is written as an explicit null, so the column stays in the row and saving
// can clear a date stored earlier.
Json dayOrNull(const std::optional<QDate>& day) { return day ? isoOf(*day) : Json(nullptr); }

// Null is the fallback; anything else must be a text.
QString text(const RowReader& read, const char* key, const QString& fallback = {}) {
  // The fallback replaces null only. A stored empty text stays empty, so cleared work hours do not
  // turn back into the default hours.
  return read.optionalText(key).value_or(fallback);
}

// Null is the fallback; any number is cut to a whole one. A number no int
// can hold is refused rather than converted.
int truncated(const RowReader& read, const char* key, int fallback) {
  if (read.column(key).is_null()) return fallback;
  // Cuts toward zero before the range check: 37.9 gives 37, and 2147483647.5 still fits because it
  // is already 2147483647 when compared.
  const double value = std::trunc(read.number(key));
  // Written as a negated "in range" because comparisons with NaN are false: NaN is refused too,
  // which "value < low || value > high" would let through. The cast below relies on refuse not
  // returning, since converting a double outside int's range is undefined.
  if (!(value >= -2147483648.0 && value <= 2147483647.0))
    read.refuse(key, "out of range: " + read.column(key).dump());
  return static_cast<int>(value);
}

// A required whole number.
int requiredWhole(const RowReader& read, const char* key) {
  // Null is refused here first, so the fallback 0 handed to truncated below is never the result. A
  // stored 0 is still accepted as a number.
  if (read.column(key).is_null()) read.refuse(key, "is missing");
  if (!read.column(key).is_number()) read.refuse(key, "expected a number, got " + read.column(key).dump());
  return truncated(read, key, 0);
}

// Amounts are finite: the backend's numbers never are anything else, and a
// hand-written row that is refuses to read rather than paying NaN.
double amount(const RowReader& read, const char* key) {
  const double value = read.number(key);
  // Refuses infinities as well as NaN.
  if (!std::isfinite(value)) read.refuse(key, "not a finite amount");
  return value;
}

}  // namespace

// Enums are stored through toName, so the texts written here are the ones parseContractKind and
// parseEmploymentType recognise on the way back. Renaming a stored name would make existing rows
// read as the default kind.
Json EmployeeCodec::toRow(const Employee& e) const {
  return Json{
      {"id", toJson(e.id)},
      {"company_id", toJson(e.companyId)},
      {"name", toJson(e.name)},
      {"personal_number", toJson(e.personalNumber)},
      {"position", toJson(e.position)},
      {"gross_salary", e.grossSalary},
      {"start_date", dayOrNull(e.startDate)},
      {"end_date", dayOrNull(e.endDate)},
      {"iban", toJson(e.iban)},
      {"is_primary_employer", e.isPrimaryEmployer},
      {"is_active", e.isActive},
      {"address", toJson(e.address)},
      {"contract_kind", toJson(toName(e.contractKind))},
      {"probation", toJson(e.probation)},
      {"weekly_hours", e.weeklyHours},
      {"work_hours", toJson(e.workHours)},
      {"break_minutes", e.breakMinutes},
      {"annual_leave_days", e.annualLeaveDays},
      {"contract_signed_on", dayOrNull(e.contractSignedOn)},
      {"contract_place", toJson(e.contractPlace)},
      {"employment_type", toJson(toName(e.employmentType))},
  };
}

Employee EmployeeCodec::fromRow(const Json& row) const {
  const RowReader read(row, "employees");
  // The fallbacks 40, 30, 20 and the work hours repeat the member defaults of Employee and have to
  // change together with them. Contract kind and employment type never refuse an unknown text:
  // they fall back to indefinite and full time.
  return Employee{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .name = read.requiredText("name"),
      .personalNumber = text(read, "personal_number"),
      .position = text(read, "position"),
      .grossSalary = amount(read, "gross_salary"),
      .startDate = storedDay(read, "start_date"),
      .endDate = storedDay(read, "end_date"),
      .iban = text(read, "iban"),
      .isPrimaryEmployer = read.flag("is_primary_employer", true),
      .isActive = read.flag("is_active", true),
      .address = text(read, "address"),
      .contractKind = parseContractKind(read.optionalText("contract_kind")),
      .probation = text(read, "probation"),
      .weeklyHours = truncated(read, "weekly_hours", 40),
      .workHours = text(read, "work_hours", QStringLiteral("08:00–16:00")),
      .breakMinutes = truncated(read, "break_minutes", 30),
      .annualLeaveDays = truncated(read, "annual_leave_days", 20),
      .contractSignedOn = storedDay(read, "contract_signed_on"),
      .contractPlace = text(read, "contract_place"),
      .employmentType = parseEmploymentType(read.optionalText("employment_type")),
  };
}

Json PayslipCodec::toRow(const Payslip& p) const {
  return Json{
      {"id", toJson(p.id)},
      {"company_id", toJson(p.companyId)},
      {"employee_id", toJson(p.employeeId)},
      {"employee_name", toJson(p.employeeName)},
      {"year", p.year},
      {"month", p.month},
      {"gross", p.gross},
      {"bonus", p.bonus},
      {"deductions", p.deductions},
      {"pension_employee", p.pensionEmployee},
      {"pension_employer", p.pensionEmployer},
      {"income_tax", p.incomeTax},
      {"net", p.net},
      {"is_posted", p.isPosted},
  };
}

Payslip PayslipCodec::fromRow(const Json& row) const {
  const RowReader read(row, "payslips");
  // The computed figures, net pay included, are read back as stored and not worked out again, so a
  // saved payslip keeps its amounts. A payslip without the posted flag counts as not posted.
  return Payslip{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .employeeId = read.requiredText("employee_id"),
      .employeeName = text(read, "employee_name"),
      .year = requiredWhole(read, "year"),
      .month = requiredWhole(read, "month"),
      .gross = amount(read, "gross"),
      .bonus = amount(read, "bonus"),
      .deductions = amount(read, "deductions"),
      .pensionEmployee = amount(read, "pension_employee"),
      .pensionEmployer = amount(read, "pension_employer"),
      .incomeTax = amount(read, "income_tax"),
      .net = amount(read, "net"),
      .isPosted = read.flag("is_posted", false),
  };
}

Json LeaveCodec::toRow(const LeaveRequest& l) const {
  return Json{
      {"id", toJson(l.id)},
      {"company_id", toJson(l.companyId)},
      {"employee_id", toJson(l.employeeId)},
      {"employee_name", toJson(l.employeeName)},
      {"kind", toJson(toName(l.kind))},
      {"from_date", isoOf(l.from)},
      {"to_date", isoOf(l.to)},
      {"days", l.days},
      {"status", toJson(toName(l.status))},
      {"note", toJson(l.note)},
      {"decision_note", toJson(l.decisionNote)},
      {"requested_on", isoOf(l.requestedOn)},
      {"decided_on", isoOf(l.decidedOn)},
  };
}

LeaveRequest LeaveCodec::fromRow(const Json& row) const {
  const RowReader read(row, "leave_requests");
  const QDate from = storedRequiredDay(read, "from_date");
  return LeaveRequest{
      .id = read.requiredText("id"),
      .companyId = read.requiredText("company_id"),
      .employeeId = read.requiredText("employee_id"),
      .employeeName = text(read, "employee_name"),
      .kind = parseLeaveKind(read.optionalText("kind")),
      .from = from,
      .to = storedRequiredDay(read, "to_date"),
      .days = truncated(read, "days", 1),
      .status = parseLeaveStatus(read.optionalText("status")),
      .note = text(read, "note"),
      .decisionNote = text(read, "decision_note"),
      .requestedOn = storedTime(read, "requested_on").value_or(from.startOfDay()),
      .decidedOn = storedTime(read, "decided_on"),
  };
}

}  // namespace vt
