#pragma once

#include <QFont>
#include <QString>

namespace vt::ledger_cells {

// The fonts of the ledger's table cells, made once.
const QFont& mono();
const QFont& monoStrong();
const QFont& body();
const QFont& heading();
const QFont& pill();

// The chart's name of `code`, or `otherwise` for a code outside the chart.
QString accountName(const QString& code, const QString& otherwise);

}  // namespace vt::ledger_cells
