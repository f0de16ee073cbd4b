/*
 * Builds the office-wide live lists as a chain of providers. The companies stream is narrowed to
 * the active companies, their identifiers are taken from that, and each table's stream watches
 * those identifiers and queries its repository for all of them together. The client profile joins
 * one company with four of these streams. Archiving or adding a company therefore travels down the
 * whole chain without any caller having to refresh.
 */
#include "features/firm/data/firm_lists.h"

#include <algorithm>

#include "features/companies/data/companies_repository.h"
#include "features/deadlines/data/tax_agreements_repository.h"
#include "features/firm/data/firm_repository.h"
#include "features/fiscal/data/fiscal_repository.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/rent/data/rent_repository.h"

namespace vt {
namespace {

// The live rows of every office company in the table behind `repository`.
template <class T, class Repository>
StreamProvider<QList<T>> firmStream(const Repository& repository, const char* name) {
  // The repository provider is captured by reference and followed only when the stream runs. This
  // lets a stream be defined here even if the provider, which lives in another source file, has
  // not been constructed yet. It also means the argument must outlive the stream, so pass only
  // namespace-scope providers.
  return StreamProvider<QList<T>>(
      [&repository](Ref& ref) {
        // Watching, not just reading, the identifiers is what restarts the stream when they
        // change.
        const QStringList ids = ref.watch(firmCompanyIdsProvider);
        return ref.watch(repository)->watchMany(ids);
      },
      {.name = name, .keepAlive = true});
}

template <class T>
QList<T> latest(Ref& ref, const StreamProvider<QList<T>>& stream) {
  // The pointer is null while the stream has no value, so a result built from it may be partial at
  // first; watching the stream has it computed again once the rows arrive.
  const QList<T>* list = ref.watch(stream).valueOrNull();
  return list ? *list : QList<T>{};
}

}  // namespace

const Provider<QList<Company>> firmCompaniesProvider(
    [](Ref& ref) {
      QList<Company> active;
      // Until the companies arrive the list is empty, so the identifiers are empty too and the
      // firm streams first run over no companies.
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

// The row type is spelled out in each call because it appears only in the return type of
// firmStream and cannot be deduced; the repository type is.
const StreamProvider<QList<PeriodClosing>> firmClosingsProvider =
    firmStream<PeriodClosing>(closingsRepositoryProvider, "firmClosingsProvider");
const StreamProvider<QList<Declaration>> firmDeclarationsProvider =
    firmStream<Declaration>(declarationsRepositoryProvider, "firmDeclarationsProvider");
const StreamProvider<QList<AtkBook>> firmBooksProvider = firmStream<AtkBook>(booksRepositoryProvider, "firmBooksProvider");
const StreamProvider<QList<Invoice>> firmInvoicesProvider =
    firmStream<Invoice>(invoicesRepositoryProvider, "firmInvoicesProvider");
const StreamProvider<QList<Employee>> firmEmployeesProvider =
    firmStream<Employee>(employeesRepositoryProvider, "firmEmployeesProvider");
const StreamProvider<QList<Payslip>> firmPayslipsProvider =
    firmStream<Payslip>(payslipsRepositoryProvider, "firmPayslipsProvider");
const StreamProvider<QList<TaxAgreement>> firmTaxAgreementsProvider =
    firmStream<TaxAgreement>(taxAgreementsRepositoryProvider, "firmTaxAgreementsProvider");
const StreamProvider<QList<RentContract>> firmRentsProvider =
    firmStream<RentContract>(rentRepositoryProvider, "firmRentsProvider");
const StreamProvider<QList<JournalEntry>> firmJournalProvider =
    firmStream<JournalEntry>(journalRepositoryProvider, "firmJournalProvider");
const StreamProvider<QList<FiscalDevice>> firmDevicesProvider =
    firmStream<FiscalDevice>(fiscalDevicesRepositoryProvider, "firmDevicesProvider");

// The identifier is captured by value, since the provider built here outlives the call that made
// it.
const Family<Provider<ClientProfile>, QString> clientProfileProvider([](const QString& companyId) {
  return Provider<ClientProfile>(
      [companyId](Ref& ref) {
        // Held in a local so that the iterator found below stays valid until the profile is built.
        const QList<Company> companies = ref.watch(firmCompaniesProvider);
        const auto company = std::find_if(companies.begin(), companies.end(),
                                          [&companyId](const Company& c) { return c.id == companyId; });
        // Returns before the four streams are watched, so an unknown company does not depend on
        // them. It still watches the companies, and gets its real profile if it appears there
        // later.
        if (company == companies.end()) return ClientProfile{};
        // These lists hold the rows of every office company and are passed on unfiltered.
        return ClientProfile::of(*company, latest(ref, firmDevicesProvider), latest(ref, firmEmployeesProvider),
                                 latest(ref, firmInvoicesProvider), latest(ref, firmRentsProvider));
      },
      {.name = "clientProfileProvider(" + companyId.toStdString() + ")", .keepAlive = true});
});

}  // namespace vt
