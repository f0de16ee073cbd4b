/*
 * Gives the selected company's leave requests as a live list, sorted by first day with the latest
 * on top. The repository provider reads rows through LeaveCodec, and the stream provider follows
 * the company selection and sorts every list the repository emits.
 */
#include "features/payroll/data/payroll_repositories.h"

#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/payroll/data/payroll_codecs.h"
#include "platform/data/entity_repository_provider.h"

namespace vt {

const Provider<std::shared_ptr<EntityRepository<LeaveRequest>>> leavesRepositoryProvider =
    entityRepositoryProvider<LeaveRequest, LeaveCodec>("leavesRepositoryProvider", demoRows(&DemoSeed::leaves));

const StreamProvider<QList<LeaveRequest>> leavesStreamProvider(
    [](Ref& ref) -> Stream<QList<LeaveRequest>> {
      const std::optional<QString> companyId = ref.watch(selectedCompanyIdProvider);
      if (!companyId) return Stream<QList<LeaveRequest>>::value({});
      return ref.watch(leavesRepositoryProvider)->watch(*companyId).map([](QList<LeaveRequest> leaves) {
        // The stable sort keeps requests with the same first day in the order they arrived; a
        // plain sort could swap them between two emissions.
        std::stable_sort(leaves.begin(), leaves.end(),
                         [](const LeaveRequest& a, const LeaveRequest& b) { return a.from > b.from; });
        return leaves;
      });
    },
    {.name = "leavesStreamProvider", .keepAlive = true});

}  // namespace vt
