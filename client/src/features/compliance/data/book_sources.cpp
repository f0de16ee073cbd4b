/*
 * Collects what the book check reads in one pass: the selected company first, then nine lists. The
 * lists go through the caller's gate, which the caller asks afterwards whether one failed or is
 * still on its way.
 */
#include "features/compliance/data/book_sources.h"

#include "features/assets/data/assets_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/deadlines/data/tax_agreements_stream.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "features/partners/data/partners_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/rent/data/rent_repository.h"
#include "features/rentacar/data/rentals_repository.h"

namespace vt {

BookSources watchBookSources(Watcher& watcher, ListGate& gate) {
  BookSources sources{.company = watcher.watch(selectedCompanyProvider)};
  if (!sources.company) return sources;
  ComplianceInputs& in = sources.inputs;
  in.company = *sources.company;
  // Take new lists through the gate as well: one watched directly would be missing from the gate's
  // failure() and waiting(), and the checks could run without it.
  in.assets = gate.take(assetsStreamProvider);
  in.employees = gate.take(employeesStreamProvider);
  in.invoices = gate.take(invoicesStreamProvider);
  in.journal = gate.take(journalStreamProvider);
  in.partners = gate.take(partnersStreamProvider);
  in.payslips = gate.take(payslipsStreamProvider);
  in.rentals = gate.takeRows(rentalsStreamProvider);
  in.rents = gate.take(rentsStreamProvider);
  in.agreements = gate.take(taxAgreementsStreamProvider);
  return sources;
}

}  // namespace vt
