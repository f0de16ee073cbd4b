#pragma once

#include <QList>
#include <QStringList>

#include "features/books/domain/atk_book.h"
#include "features/companies/data/client_profile.h"
#include "features/companies/domain/company.h"
#include "features/deadlines/domain/tax_agreement.h"
#include "features/declarations/domain/declaration.h"
#include "features/firm/domain/period_closing.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "features/invoices/domain/invoice.h"
#include "features/ledger/domain/journal_entry.h"
#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/payslip.h"
#include "features/rent/domain/rent.h"
#include "platform/state/family.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The office's companies that are not archived, in the order of the
// companies stream; empty while it has no value.
extern const Provider<QList<Company>> firmCompaniesProvider;

// The identifiers of firmCompaniesProvider, in its order.
extern const Provider<QStringList> firmCompanyIdsProvider;

// Every row of every office company, read with one query per table; the
// rows of all companies arrive mixed and consumers pick by companyId. Each
// stream starts again over the new identifiers when the companies change.
// The books come without their rows: a download reads them
// (BooksRepository::book).
extern const StreamProvider<QList<PeriodClosing>> firmClosingsProvider;
extern const StreamProvider<QList<Declaration>> firmDeclarationsProvider;
extern const StreamProvider<QList<AtkBook>> firmBooksProvider;
extern const StreamProvider<QList<Invoice>> firmInvoicesProvider;
extern const StreamProvider<QList<Employee>> firmEmployeesProvider;
extern const StreamProvider<QList<Payslip>> firmPayslipsProvider;
extern const StreamProvider<QList<TaxAgreement>> firmTaxAgreementsProvider;
extern const StreamProvider<QList<RentContract>> firmRentsProvider;
extern const StreamProvider<QList<JournalEntry>> firmJournalProvider;
extern const StreamProvider<QList<FiscalDevice>> firmDevicesProvider;

// The profile of one office company from the firm streams (a stream without
// a list yet counts as empty); the empty profile for a company outside the
// office or archived.
extern const Family<Provider<ClientProfile>, QString> clientProfileProvider;

}  // namespace vt
