#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/assets/domain/fixed_asset.h"
#include "platform/tables/report_table.h"

namespace vt {

namespace RentMonthReport {

// The cars of a month's report: vehicles still in the fleet, and sold ones
// whose sale date is not before the month's first day; by title.
QList<FixedAsset> carsOf(const QList<FixedAsset>& assets, const QDate& month);
// The utilisation column (the third) and its total as whole percent texts.
ReportTable withPercents(ReportTable table);
// "Rent-YYYY-MM"; the download adds the extension.
QString fileName(const QDate& month);

}  // namespace RentMonthReport

}  // namespace vt
