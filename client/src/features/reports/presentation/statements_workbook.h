#pragma once

#include <QList>
#include <QString>

#include "features/ledger/domain/balances.h"
#include "features/reports/domain/financial_statements.h"
#include "platform/l10n/app_l10n.h"
#include "platform/utils/xlsx.h"

namespace vt {

// The statements workbook of a period: the four statements (both columns
// always), the trial balance at the period's last day and the corporate-tax
// summary, six sheets named alike in every language.
QList<XlsxSheet> statementsWorkbook(const AppL10n& l10n, const Balances& balances, const FinancialStatements::All& all,
                                    const QString& companyName, const Period& period);
// The same sheets made into `out` row by row.
void writeStatementsWorkbook(XlsxSheetSink& out, const AppL10n& l10n, const Balances& balances,
                             const FinancialStatements::All& all, const QString& companyName, const Period& period);
// "Pasqyrat-2024-01-01-2024-12-31".
QString statementsWorkbookName(const Period& period);

}  // namespace vt
