#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace vt {

class AppL10n;
struct Company;

// The rows of the "Tax rates in use" card: labels in Albanian in every
// language, values partly from `company` (none: the VAT-registered, real-income
// texts). `minimumWage` is the minimum wage in force today. Display texts only.
QList<std::pair<QString, QString>> taxFactRows(const Company* company, double minimumWage, const AppL10n& l10n);

}  // namespace vt
