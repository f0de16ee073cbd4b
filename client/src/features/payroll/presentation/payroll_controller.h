#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/leave_request.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// Carries out every change of the payroll. Its state has no data: done,
// loading while a command runs, or the failure of the last command. Every
// command answers whether it succeeded; a failure ends it where it happened.
class PayrollController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  Future<bool> saveEmployee(Employee employee);
  // Stores imported employees one at a time, each merged into the existing
  // employee of the selected company with the same personal number (else
  // the same name, trimmed, any case): the import's identity, pay and start
  // date over the existing contract terms, made active again.
  // With `companyId`, merged into that company's staff as stored; else
  // into the selected company's.
  Future<bool> importEmployees(QList<Employee> employees, std::optional<QString> companyId = std::nullopt);
  // Computes the active employees' payslips for the month and stores them as
  // the month's payslips as a whole (a stored payslip of the month the run no
  // longer computes is removed), then posts the month's one entry over them.
  // Without an active employee nothing changes.
  Future<bool> runPayroll(QString companyId, int month, int year);
  // Stores these employees' payslips in a month that has payslips and posts
  // the month again over all its payslips.
  Future<bool> addToPayroll(QString companyId, QList<Employee> employees, int month, int year);
  // Posts the month's entry over its payslips as the live list has them (the
  // ones the page shows): the repair when a run stored its payslips but its
  // posting failed.
  Future<bool> postMonth(QString companyId, int month, int year);

  Future<bool> saveLeave(LeaveRequest request);
  Future<bool> deleteLeave(QString id);
};

extern const AsyncNotifierProvider<PayrollController> payrollControllerProvider;

// The merge of one imported employee into an existing one.
Employee mergeImported(const Employee& existing, const Employee& imported);

}  // namespace vt
