#include "features/firm/data/firm_lists.h"

#include "features/companies/data/companies_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_repository.h"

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
    {.name = "firmCompaniesProvider", .keepAlive = true});

const Provider<QStringList> firmCompanyIdsProvider(
    [](Ref& ref) {
      QStringList ids;
      for (const Company& company : ref.watch(firmCompaniesProvider)) ids.append(company.id);
      return ids;
    },
    {.name = "firmCompanyIdsProvider", .keepAlive = true});

const StreamProvider<QList<Invoice>> firmInvoicesProvider(
    [](Ref& ref) {
      const QStringList ids = ref.watch(firmCompanyIdsProvider);
      return ref.watch(invoicesRepositoryProvider)->watchMany(ids);
    },
    {.name = "firmInvoicesProvider", .keepAlive = true});

const StreamProvider<QList<JournalEntry>> firmJournalProvider(
    [](Ref& ref) {
      const QStringList ids = ref.watch(firmCompanyIdsProvider);
      return ref.watch(journalRepositoryProvider)->watchMany(ids);
    },
    {.name = "firmJournalProvider", .keepAlive = true});
const StreamProvider<QList<Employee>> firmEmployeesProvider(withoutValue<QList<Employee>>,
                                                            {.name = "firmEmployeesProvider"});

}  // namespace vt
