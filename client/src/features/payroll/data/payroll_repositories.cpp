/*
 * Connects the payroll tables to the rest of the client. Three repository providers pair a record
 * type with its codec and its demonstration rows, and three stream providers narrow them to the
 * selected company. Each stream looks up the selection first and reaches for its repository only
 * when there is one, so a change of company leads to a new stream for that company.
 */
#include "features/payroll/data/payroll_repositories.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/payroll/data/payroll_codecs.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<Employee>>> employeesRepositoryProvider =
    entityRepositoryProvider<Employee, EmployeeCodec>("employeesRepositoryProvider",
                                                      demoRows(&DemoSeed::employees));

const Provider<std::shared_ptr<EntityRepository<Payslip>>> payslipsRepositoryProvider =
    entityRepositoryProvider<Payslip, PayslipCodec>("payslipsRepositoryProvider", demoRows(&DemoSeed::payslips));

const Provider<std::shared_ptr<EntityRepository<LeaveRequest>>> leavesRepositoryProvider =
    entityRepositoryProvider<LeaveRequest, LeaveCodec>("leavesRepositoryProvider", demoRows(&DemoSeed::leaves));

const StreamProvider<QList<Employee>> employeesStreamProvider(
    [](Ref& ref) -> Stream<QList<Employee>> {
      // Watched, not read once, which ties the stream to the selection.
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<Employee>>::value({});
      return ref.watch(employeesRepositoryProvider)->watch(*companyId);
    },
    {.name = "employeesStreamProvider", .keepAlive = true});

const StreamProvider<QList<Payslip>> payslipsStreamProvider(
    [](Ref& ref) -> Stream<QList<Payslip>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // The empty list lets listeners show "no payslips" instead of waiting for a first value.
      if (!companyId) return Stream<QList<Payslip>>::value({});
      return ref.watch(payslipsRepositoryProvider)->watch(*companyId);
    },
    {.name = "payslipsStreamProvider", .keepAlive = true});

const StreamProvider<QList<LeaveRequest>> leavesStreamProvider(
    [](Ref& ref) -> Stream<QList<LeaveRequest>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<LeaveRequest>>::value({});
      // The list is taken by value, so the sort below reorders this callback's own copy.
      return ref.watch(leavesRepositoryProvider)->watch(*companyId).map([](QList<LeaveRequest> leaves) {
        // Descending by first day: 10 May comes before 3 May. Requests starting on the same day
        // keep the repository's order.
        std::stable_sort(leaves.begin(), leaves.end(),
                         [](const LeaveRequest& a, const LeaveRequest& b) { return a.from > b.from; });
        return leaves;
      });
    },
    {.name = "leavesStreamProvider", .keepAlive = true});

}  // namespace vt
