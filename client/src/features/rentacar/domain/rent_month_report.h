#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "features/assets/domain/fixed_asset.h"
#include "features/rentacar/domain/rent_report.h"
#include "platform/data/row_list.h"
#include "platform/tables/report_table.h"

namespace vt {

namespace RentMonthReport {

// The cars of a month's report: vehicles still in the fleet, and sold ones
// whose sale date is not before the month's first day; by title.
QList<FixedAsset> carsOf(const QList<FixedAsset>& assets, const QDate& month);
// The utilisation column (the third) and its total as whole percent texts.
ReportTable withPercents(ReportTable table);
// The month's table as shown and exported: the cars of the month, their
// figures and the utilisation as percent texts.
ReportTable table(const AppL10nLike& labels, const QList<FixedAsset>& assets, const RowList<VehicleRental>& rentals,
                  const QDate& month, const QDateTime& now);
// "Rent-YYYY-MM"; the download adds the extension.
QString fileName(const QDate& month);

}  // namespace RentMonthReport

}  // namespace vt
