#include "declaration_samples.h"

#include <QDate>

#include "features/companies/data/companies_repository.h"
#include "features/declarations/domain/declaration_builder.h"
#include "features/declarations/domain/declaration_list.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/reports/data/firm_balances.h"
#include "platform/async/wait_for.h"

namespace vt {

void addSampleDeclarations(ProviderContainer& container) {
  // The firm streams ask for the companies' rows once the companies are known.
  waitFor(container.readFuture(companiesStreamProvider));
  container.flush();
  const QList<Invoice> invoices = waitFor(container.readFuture(firmInvoicesProvider));
  const QList<Payslip> payslips = waitFor(container.readFuture(firmPayslipsProvider));
  const QList<Employee> employees = waitFor(container.readFuture(firmEmployeesProvider));
  const QList<RentContract> rents = waitFor(container.readFuture(firmRentsProvider));
  waitFor(container.readFuture(firmJournalProvider));
  const AsyncValue<FirmBalances>& balances = container.read(firmBalancesProvider);
  const ProposedPeriod period = proposedPeriod(QDate::currentDate());
  const auto repository = container.read(declarationsRepositoryProvider);
  for (const Company& company : container.read(firmCompaniesProvider)) {
    for (const DeclarationType type : {DeclarationType::tv, DeclarationType::wm}) {
      const Declaration declaration = DeclarationBuilder::build(
          {.balances = balances.hasValue() ? balances.valueOrNull()->all().value(company.id) : Balances(),
           .company = company,
           .employees = employees,
           .invoices = invoices,
           .payslips = payslips,
           .rents = rents,
           .type = type,
           .year = period.year,
           .month = period.month});
      waitFor(repository->upsert(declaration));
    }
  }
}

}  // namespace vt
