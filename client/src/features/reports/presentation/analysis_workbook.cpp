/*
 * Writes the profit analysis as one worksheet with a heading row and one row per client.
 * analysisSheet runs writeAnalysisSheet against a sheet held in memory, so the held and the
 * streamed form cannot differ.
 */
#include "features/reports/presentation/analysis_workbook.h"

#include "features/reports/reports_texts.h"

namespace vt {

XlsxSheet analysisSheet(const QList<AnalysisRow>& rows, int year, const AppL10n& l10n) {
  return heldSheet([&](XlsxSheetSink& out) { writeAnalysisSheet(out, rows, year, l10n); });
}

void writeAnalysisSheet(XlsxSheetSink& out, const QList<AnalysisRow>& rows, int year, const AppL10n& l10n) {
  namespace texts = reports_texts;
  // The widths are keyed by column number from 1. A new column needs a title, a width and a cell
  // in addRow at the same place.
  out.beginSheet({.name = QStringLiteral("Analiza"),
                  .rows = {{texts::client.in(l10n), texts::year.in(l10n), texts::revenue.in(l10n),
                            texts::grossProfit.in(l10n), texts::netProfit.in(l10n)}},
                  .headerRows = 1,
                  .merges = {},
                  .colWidths = {{1, 40.0}, {2, 8.0}, {3, 16.0}, {4, 16.0}, {5, 16.0}}});
  for (const AnalysisRow& row : rows) {
    out.addRow({row.name, QVariant(qlonglong(year)), row.revenue, row.grossProfit, row.netProfit});
  }
}

}  // namespace vt
