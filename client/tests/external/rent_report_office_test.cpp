// The rent-a-car month report's workbook, opened by LibreOffice and saved
// again: the totals row and the percent cells read back as exported. Needs
// soffice, like the other external tests.

#include <gtest/gtest.h>


#include "features/rentacar/domain/rent_month_report.h"
#include "office_round_trip.h"
#include "platform/utils/xlsx.h"

namespace vt {
namespace {

// A cell as the workbook reader gives a saved cell back.
QString shown(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
      value.typeId() == QMetaType::LongLong)
    return QString::number(value.toDouble(), 'g', 15);
  return value.toString();
}

QStringList shownRow(const QVariantList& row) {
  QStringList cells;
  for (const QVariant& cell : row) cells << shown(cell);
  return cells;
}

// The row whose first cell is `first`; empty when there is none.
QStringList rowStarting(const XlsxRows& rows, const QString& first) {
  for (QStringList row : rows)
    if (!row.isEmpty() && row.first() == first) {
      while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
      return row;
    }
  return {};
}

using RentReportOffice = OfficeRoundTrip;

FixedAsset car(const char* id, const char* name) {
  return FixedAsset{.id = id, .companyId = "c1", .name = name, .purchaseDate = QDate(2024, 1, 10), .cost = 20000,
                    .usefulLifeYears = 5, .category = AssetCategory::vehicles, .account = "0400", .dailyRate = 35};
}

TEST_F(RentReportOffice, TheMonthsWorkbookKeepsItsTotalsAndPercents) {
  // March 2027, read in April: every day counts. Golf is out 11 days (the
  // 5th 09:00 to the 15th 09:00) of 31; the fleet 11 of 62.
  VehicleRental golf{.id = "r1", .companyId = "c1", .number = "QV-2027-00001", .assetId = "golf",
                     .partnerName = "Arben Gashi", .pickedAt = QDateTime(QDate(2027, 3, 5), QTime(9, 0)),
                     .dueAt = QDateTime(QDate(2027, 3, 15), QTime(9, 0)), .dailyRate = 35,
                     .status = RentalStatus::closed};
  golf.returnedAt = golf.dueAt;
  const ReportTable table = RentMonthReport::table(
      AppL10nLike{.title = "Raportet · mars 2027", .vehicle = "Vetura", .totals = "Gjithsej"},
      {car("golf", "Golf"), car("polo", "Polo")}, RowList(QList{golf}), QDate(2027, 3, 1),
      QDateTime(QDate(2027, 4, 10), QTime(12, 0)));
  ASSERT_TRUE(table.totals.has_value());

  const QList<XlsxRows> back = roundTrip(RentMonthReport::fileName(QDate(2027, 3, 1)), table.toXlsx());
  ASSERT_EQ(back.size(), 1);
  const QStringList totals = rowStarting(back[0], "Gjithsej");
  EXPECT_EQ(totals, shownRow(*table.totals));
  ASSERT_GE(totals.size(), 4);
  EXPECT_EQ(totals[1], "11");
  EXPECT_EQ(totals[2], "18 %");
  EXPECT_EQ(totals[3], "350");
  const QStringList golfRow = rowStarting(back[0], "Golf");
  ASSERT_GE(golfRow.size(), 3);
  EXPECT_EQ(golfRow[2], "35 %");
  EXPECT_EQ(rowStarting(back[0], "Polo").value(2), "0 %");
}

}  // namespace
}  // namespace vt
