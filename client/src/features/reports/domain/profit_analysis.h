#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "features/companies/domain/company.h"
#include "features/ledger/domain/balances.h"

namespace vt {

// One client's year in the office's profit and loss comparison.
struct AnalysisRow {
  QString companyId{};
  QString name{};
  double revenue = 0.0;
  double grossProfit = 0.0;
  double netProfit = 0.0;

  bool operator==(const AnalysisRow&) const = default;
};

// The rows of the companies whose name holds `search` (trimmed, any case)
// for the calendar year, from each company's income statement: a company
// with neither revenue nor operating expenses in the year is left out.
// Largest revenue first; equal revenues keep the companies' order. A
// company without balances has an empty journal.
QList<AnalysisRow> profitAnalysis(const QList<Company>& companies, const QHash<QString, Balances>& balances, int year,
                                  const QString& search);

}  // namespace vt
