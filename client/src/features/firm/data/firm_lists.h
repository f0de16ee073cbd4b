#pragma once

#include <QList>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/payroll/domain/employee.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace vt {

// The office's companies that are not archived, in the order of the
// companies stream; empty while it has no value.
extern const Provider<QList<Company>> firmCompaniesProvider;

// The invoices and the employees of every company of the office. Loading
// until the invoice and employee repositories exist to feed them.
extern const StreamProvider<QList<Invoice>> firmInvoicesProvider;
extern const StreamProvider<QList<Employee>> firmEmployeesProvider;

}  // namespace vt
