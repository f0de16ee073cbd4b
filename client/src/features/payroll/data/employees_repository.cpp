/*
 * Gives the selected company's staff as a live list. A repository provider turns stored rows into
 * Employee values through EmployeeCodec; the stream provider watches the company selection first,
 * then that repository, and hands the list on in the order it arrives.
 */
#include "features/payroll/data/payroll_repositories.h"

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/payroll/data/payroll_codecs.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<Employee>>> employeesRepositoryProvider =
    entityRepositoryProvider<Employee, EmployeeCodec>("employeesRepositoryProvider",
                                                      demoRows(&DemoSeed::employees));

const StreamProvider<QList<Employee>> employeesStreamProvider(
    [](Ref& ref) -> Stream<QList<Employee>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      // Returns before the repository provider is touched, and has to precede the dereference of
      // companyId below.
      if (!companyId) return Stream<QList<Employee>>::value({});
      return ref.watch(employeesRepositoryProvider)->watch(*companyId);
    },
    {.name = "employeesStreamProvider", .keepAlive = true});

}  // namespace vt
