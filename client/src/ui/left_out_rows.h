#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/tables/imported_values.h"

namespace vt {

class AppL10n;

// A row an import left out, as the user reads it: its line, the column and
// the cell, and why ("Row 4: "abc" in "Çmimi" is not a number").
QString leftOutText(const LeftOutRow& row, const AppL10n& l10n);

// Each of `rows` as leftOutText gives it.
QStringList leftOutTexts(const QList<LeftOutRow>& rows, const AppL10n& l10n);

}  // namespace vt
