#include "features/firm/data/firm_lists.h"

#include "features/companies/data/companies_repository.h"

namespace vt {
namespace {

// A stream that stays without a value for as long as the provider lives.
template <class T>
Stream<T> withoutValue(Ref& ref) {
  StreamController<T> source;
  ref.onDispose([source]() mutable { source.close(); });
  return source.stream();
}

}  // namespace

const Provider<QList<Company>> firmCompaniesProvider(
    [](Ref& ref) {
      QList<Company> active;
      if (const QList<Company>* companies = ref.watch(companiesStreamProvider).valueOrNull())
        for (const Company& company : *companies)
          if (!company.isArchived) active.append(company);
      return active;
    },
    {.name = "firmCompaniesProvider"});

const StreamProvider<QList<Invoice>> firmInvoicesProvider(withoutValue<QList<Invoice>>,
                                                          {.name = "firmInvoicesProvider"});
const StreamProvider<QList<Employee>> firmEmployeesProvider(withoutValue<QList<Employee>>,
                                                            {.name = "firmEmployeesProvider"});

}  // namespace vt
