#include "features/payroll/staff_list_import.h"

#include <stdexcept>

#include "features/payroll/presentation/payroll_controller.h"

namespace vt {

Future<void> importStaffList(ProviderContainer& container, QList<Employee> employees, QString companyId) {
  Future<bool> importing =
      container.notifier(payrollControllerProvider).importEmployees(std::move(employees), std::move(companyId));
  if (!co_await importing) throw std::runtime_error(container.read(payrollControllerProvider).errorText().toStdString());
}

}  // namespace vt
