#pragma once

#include <QList>
#include <QString>

#include "features/ledger/domain/account_mapping.h"
#include "features/ledger/domain/journal_entry.h"
#include "features/payroll/domain/payslip.h"

namespace vt::posting {

// "je-pay-<year>-<month>-<company>", dated the month's last day; year and
// month are the first payslip's. Posting a month again replaces its entry
// with one built from exactly these payslips. Throws std::invalid_argument
// for an empty list.
JournalEntry forPayroll(const QList<Payslip>& payslips, const QString& companyId,
                        const AccountMapping& map = AccountMapping::empty());

}  // namespace vt::posting
