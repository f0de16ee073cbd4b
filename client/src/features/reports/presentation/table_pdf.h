#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"
#include "platform/tables/report_table.h"

namespace vt {

// Any report table as a PDF: the company's heading on the first page, the
// table's title and subtitle, the header row, the rows and the totals, the
// note and "page/count" in every footer. A4 portrait up to six columns,
// landscape from seven.
class TablePdf {
 public:
  // Fails when the document typeface is not installed.
  static Future<QByteArray> build(ReportTable table, Company company, QString note);
  // The same, at once.
  static QByteArray render(const ReportTable& table, const Company& company, const QString& note);

  // Each column's share of the width: its width, or 13 for numbers and money
  // and 24 otherwise, times 10 and rounded.
  static QList<int> flexes(const QList<ReportColumn>& columns);
  // A cell as printed: dates dd.MM.yyyy, money with the euro sign and "–"
  // for zero, other numbers without decimals when whole, else with two.
  static QString cellText(const QVariant& value, ColumnKind kind);
};

}  // namespace vt
