#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "features/companies/domain/company.h"
#include "platform/async/future.h"

namespace vt {

// One printed line of a statement. Levels: 0 total, 1 subtotal, 2 detail,
// 3 heading, 4 space.
struct StatementPrintRow {
  QString caption;
  double current = 0;
  double previous = 0;
  int level = 2;

  bool operator==(const StatementPrintRow&) const = default;
};

// One financial statement as a PDF on A4 portrait: the company's heading,
// the title, the two amount columns and one block per row; totals and
// subtotals bold over a rule, headings in small capitals without amounts.
class StatementsPdf {
 public:
  // Fails when the document typeface is not installed.
  static Future<QByteArray> build(Company company, QString currentLabel, QString note, QString previousLabel,
                                  QList<StatementPrintRow> rows, QString title);
  static QByteArray render(const Company& company, const QString& currentLabel, const QString& note,
                           const QString& previousLabel, const QList<StatementPrintRow>& rows, const QString& title);

  // An amount as printed: "–" for zero (also -0), else the money format
  // with the euro sign.
  static QString amountText(double amount);
};

}  // namespace vt
