/*
 * Turns the payroll's commands into writes to the stores of employees, payslips, leave requests
 * and journal entries. Each public command hands its work to runCommand, either as one repository
 * call or as one of the coroutines above it that take several steps in a fixed order. Running a
 * month, adding to it and posting it again end in postEntry, which builds the entry from the
 * payslips it is given and the account mapping. The payslips are stored before that, so a failed
 * posting leaves them in place and repost can catch up from them.
 */
#include "features/payroll/presentation/payroll_controller.h"

#include <memory>

#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/domain/payroll_month.h"
#include "features/payroll/domain/payroll_posting.h"
#include "platform/async/first_value.h"
#include "platform/state/command.h"

namespace vt {

namespace {

// The employee of `list` the imported one stands for, or none.
const Employee* matchOf(const QList<Employee>& list, const Employee& imported) {
  // The personal number decides first. A number that nobody in the list has falls through to the
  // name, so an import numbered 123 and named " Ana " still finds a stored "ana". The result
  // points into `list`, which has to outlive it.
  if (!imported.personalNumber.isEmpty()) {
    for (const Employee& each : list)
      if (each.personalNumber == imported.personalNumber) return &each;
  }
  const QString name = imported.name.trimmed().toLower();
  for (const Employee& each : list)
    if (each.name.trimmed().toLower() == name) return &each;
  return nullptr;
}

Future<void> storeImport(ProviderContainer& container, QList<Employee> employees, std::optional<QString> companyId) {
  auto repository = container.read(employeesRepositoryProvider);
  // A given company is read through the repository, as it need not be the selected one; the
  // provider serves the selected company.
  Future<QList<Employee>> read =
      companyId ? firstValue(repository->watch(*companyId)) : container.readFuture(employeesStreamProvider);
  // The list is read once, before the first write, and kept for the whole loop because `existing`
  // points into it.
  const QList<Employee> snapshot = co_await read;
  for (const Employee& imported : employees) {
    const Employee* existing = matchOf(snapshot, imported);
    // A match keeps the existing record's id through mergeImported, so the upsert updates that
    // employee; without a match the imported record is stored as it came.
    Future<void> written = repository->upsert(existing ? mergeImported(*existing, imported) : imported);
    co_await written;
  }
}

Future<void> postEntry(ProviderContainer& container, QList<Payslip> payslips, QString companyId) {
  // Listened while it is read, so that the mapping's rows are read at all.
  Subscription reading = container.listen(accountMappingProvider, {});
  Future<AccountMapping> mapping = container.readFuture(accountMappingProvider);
  const AccountMapping map = co_await mapping;
  Future<void> written = container.read(journalRepositoryProvider)->upsert(posting::forPayroll(payslips, companyId, map));
  co_await written;
}

Future<void> storePayslips(ProviderContainer& container, QList<Payslip> payslips) {
  auto repository = container.read(payslipsRepositoryProvider);
  // The writes run one after another, so a failure leaves the payslips before it stored and the
  // rest untouched.
  for (const Payslip& payslip : payslips) {
    Future<void> written = repository->upsert(payslip);
    co_await written;
  }
}

Future<void> run(ProviderContainer& container, QString companyId, int month, int year) {
  Future<QList<Employee>> readEmployees = container.readFuture(employeesStreamProvider);
  const QList<Employee> employees = co_await readEmployees;
  Future<QList<Payslip>> readPayslips = container.readFuture(payslipsStreamProvider);
  const QList<Payslip> stored = co_await readPayslips;
  const PayrollRunPlan plan = PayrollRunPlan::of(employees, stored, month, year);
  // An empty plan ends here, before the stale payslips are removed, so a month is not emptied by a
  // run that computes nothing.
  if (plan.payslips.isEmpty()) co_return;
  Future<void> written = storePayslips(container, plan.payslips);
  co_await written;
  auto repository = container.read(payslipsRepositoryProvider);
  // Stale payslips go after the new ones are stored: a failed write above leaves the old ones in
  // place.
  for (const QString& id : plan.staleIds) {
    Future<void> removed = repository->remove(id);
    co_await removed;
  }
  Future<void> posted = postEntry(container, plan.payslips, companyId);
  co_await posted;
}

Future<void> add(ProviderContainer& container, QString companyId, QList<Employee> employees, int month, int year) {
  if (employees.isEmpty()) co_return;
  Future<QList<Payslip>> readPayslips = container.readFuture(payslipsStreamProvider);
  const QList<Payslip> stored = co_await readPayslips;
  QList<Payslip> added;
  for (const Employee& employee : employees) {
    // The id is derived from employee, year and month, so adding the same employee to the month
    // again meets the same payslip instead of a second one.
    Payslip payslip = Payslip::compute(employee, Payslip::idFor(employee.id, year, month), month, year);
    payslip.isPosted = true;
    added.append(payslip);
  }
  Future<void> written = storePayslips(container, added);
  co_await written;
  // `stored` was read before the writes above, so the new payslips are merged in by hand. With two
  // payslips stored and one new id, the entry is posted over three; an id already there is
  // replaced in place and not counted twice.
  QList<Payslip> monthPayslips = payslipsOfMonth(stored, year, month);
  for (const Payslip& payslip : added) {
    bool replaced = false;
    for (Payslip& each : monthPayslips) {
      if (each.id == payslip.id) {
        each = payslip;
        replaced = true;
      }
    }
    if (!replaced) monthPayslips.append(payslip);
  }
  Future<void> posted = postEntry(container, monthPayslips, companyId);
  co_await posted;
}

Future<void> repost(ProviderContainer& container, QString companyId, int month, int year) {
  Future<QList<Payslip>> readPayslips = container.readFuture(payslipsStreamProvider);
  const QList<Payslip> payslips = co_await readPayslips;
  const QList<Payslip> monthPayslips = payslipsOfMonth(payslips, year, month);
  // A month without payslips gets no entry.
  if (monthPayslips.isEmpty()) co_return;
  Future<void> posted = postEntry(container, monthPayslips, companyId);
  co_await posted;
}

}  // namespace

Employee mergeImported(const Employee& existing, const Employee& imported) {
  // Starting from the existing record keeps its id and the fields an import does not set. Name and
  // gross salary are taken over unconditionally, the others when the import has them: a list
  // without IBANs leaves the stored IBAN as it is.
  Employee merged = existing;
  merged.name = imported.name;
  if (!imported.personalNumber.isEmpty()) merged.personalNumber = imported.personalNumber;
  if (!imported.position.isEmpty()) merged.position = imported.position;
  if (!imported.iban.isEmpty()) merged.iban = imported.iban;
  merged.grossSalary = imported.grossSalary;
  if (imported.startDate) merged.startDate = imported.startDate;
  merged.isActive = true;
  return merged;
}

// There is nothing to load, so the state is done at once.
Future<void> PayrollController::build() { co_return; }

Future<bool> PayrollController::saveEmployee(Employee employee) {
  auto repository = ref().read(employeesRepositoryProvider);
  return runCommand(*this, [repository, employee = std::move(employee)] { return repository->upsert(employee); });
}

Future<bool> PayrollController::importEmployees(QList<Employee> employees, std::optional<QString> companyId) {
  ProviderContainer& container = ref().container();
  // The lambda owns the list and the company id, since the work may still be running after this
  // method has returned.
  return runCommand(*this, [&container, employees = std::move(employees), companyId] {
    return storeImport(container, employees, companyId);
  });
}

Future<bool> PayrollController::runPayroll(QString companyId, int month, int year) {
  ProviderContainer& container = ref().container();
  return runCommand(*this, [&container, companyId, month, year] { return run(container, companyId, month, year); });
}

Future<bool> PayrollController::addToPayroll(QString companyId, QList<Employee> employees, int month, int year) {
  ProviderContainer& container = ref().container();
  return runCommand(*this, [&container, companyId, employees = std::move(employees), month, year] {
    return add(container, companyId, employees, month, year);
  });
}

Future<bool> PayrollController::postMonth(QString companyId, int month, int year) {
  ProviderContainer& container = ref().container();
  return runCommand(*this, [&container, companyId, month, year] { return repost(container, companyId, month, year); });
}

Future<bool> PayrollController::saveLeave(LeaveRequest request) {
  auto repository = ref().read(leavesRepositoryProvider);
  return runCommand(*this, [repository, request = std::move(request)] { return repository->upsert(request); });
}

Future<bool> PayrollController::deleteLeave(QString id) {
  auto repository = ref().read(leavesRepositoryProvider);
  return runCommand(*this, [repository, id = std::move(id)] { return repository->remove(id); });
}

const AsyncNotifierProvider<PayrollController> payrollControllerProvider({.name = "payrollControllerProvider"});

}  // namespace vt
