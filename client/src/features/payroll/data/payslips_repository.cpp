/*
 * Gives the selected company's payslips as a live list. The repository provider reads rows through
 * PayslipCodec, and the stream provider follows the company selection, answers with one empty list
 * when there is none, and otherwise passes the repository's order through unsorted.
 */
#include "features/payroll/data/payroll_repositories.h"

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/payroll/data/payroll_codecs.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<Payslip>>> payslipsRepositoryProvider =
    entityRepositoryProvider<Payslip, PayslipCodec>("payslipsRepositoryProvider", demoRows(&DemoSeed::payslips));

const StreamProvider<QList<Payslip>> payslipsStreamProvider(
    [](Ref& ref) -> Stream<QList<Payslip>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<Payslip>>::value({});
      return ref.watch(payslipsRepositoryProvider)->watch(*companyId);
    },
    {.name = "payslipsStreamProvider", .keepAlive = true});

}  // namespace vt
