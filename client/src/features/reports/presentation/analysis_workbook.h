#pragma once

#include <QList>

#include "features/reports/domain/profit_analysis.h"
#include "platform/l10n/app_l10n.h"
#include "platform/utils/xlsx.h"

namespace vt {

// The analysis workbook's one sheet, "Analiza": the column titles in the
// active language, then one row per analysis row in its order: the client's
// name, the year as a whole number, revenue, gross and net profit.
XlsxSheet analysisSheet(const QList<AnalysisRow>& rows, int year, const AppL10n& l10n);
// The same sheet made into `out` row by row.
void writeAnalysisSheet(XlsxSheetSink& out, const QList<AnalysisRow>& rows, int year, const AppL10n& l10n);

}  // namespace vt
