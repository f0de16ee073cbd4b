#pragma once

#include <QList>
#include <QStringList>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/ledger/domain/journal_entry.h"
#include "features/payroll/domain/employee.h"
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
extern const StreamProvider<QList<Invoice>> firmInvoicesProvider;
extern const StreamProvider<QList<JournalEntry>> firmJournalProvider;
// Without a value until the employee repository exists to feed it.
extern const StreamProvider<QList<Employee>> firmEmployeesProvider;

}  // namespace vt
