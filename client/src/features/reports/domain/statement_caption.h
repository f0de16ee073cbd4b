#pragma once

#include <QString>
#include <QStringList>

#include "platform/l10n/app_l10n.h"

namespace vt {

// The 70 statement line keys, in the statements' order: income statement,
// balance sheet, cash flow, changes in equity.
const QStringList& statementKeys();

// The caption of a statement line key in the active language; any other key
// (letter case counts) comes back unchanged.
QString statementCaption(const AppL10n& l10n, const QString& key);

}  // namespace vt
