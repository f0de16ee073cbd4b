/*
 * Checks the translation between a rental and its JSON row in both directions. A written rental
 * must read back equal, a sparse row must fill up with defaults, and a row with a missing or
 * wrongly typed value must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "features/rentacar/data/rentals_codec.h"

namespace vt {

namespace {

// Holds just the columns the reading tests rely on, so whatever else is read from it is a default.
// The two instants use different zone notations on purpose of the check on the due time.
Json row() {
  return Json{{"id", "r1"},
              {"company_id", "c1"},
              {"asset_id", "car1"},
              {"picked_at", "2025-07-01T08:00:00.000Z"},
              {"due_at", "2025-07-04T08:00:00+02:00"}};
}

// Takes the row by value, so the change stays in the returned copy.
Json with(Json base, const char* column, const Json& value) {
  base[column] = value;
  return base;
}

}  // namespace

TEST(VehicleRentalCodec, WritesInstantsAndNullsAndReadsDefaults) {
  const VehicleRentalCodec codec;
  // Built in local time, so writing has to convert it to UTC for the trailing Z to be true.
  const QDateTime picked(QDate(2025, 7, 1), QTime(0, 0));
  const VehicleRental rental{.id = "r1", .companyId = "c1", .assetId = "car1", .pickedAt = picked,
                             .dueAt = picked.addDays(3), .kmOut = 54000, .extrasItems = {{"GPS", 5.55}}};
  const Json written = codec.toRow(rental);
  EXPECT_TRUE(written.at("partner_id").is_null());
  EXPECT_EQ(written.at("picked_at"), picked.toUTC().toString(Qt::ISODateWithMs).toStdString());
  EXPECT_EQ(written.at("picked_at").get<std::string>().back(), 'Z');
  EXPECT_EQ(written.at("extras_items").dump(), R"([{"name":"GPS","amount":5.55}])");
  // The times read back may be in UTC and still match, because QDateTime compares instants.
  EXPECT_EQ(codec.fromRow(written), rental);

  const VehicleRental read = codec.fromRow(row());
  EXPECT_EQ(read.partnerId, "");
  EXPECT_EQ(read.paymentMethod, "cash");
  EXPECT_EQ(read.status, RentalStatus::open);
  // 08:00 at +02:00 is 06:00 UTC.
  EXPECT_EQ(read.dueAt, QDateTime(QDate(2025, 7, 4), QTime(6, 0), Qt::UTC));
  EXPECT_FALSE(read.returnedAt);
  // An unknown status falls back to open instead of failing the row.
  EXPECT_EQ(codec.fromRow(with(row(), "status", "archived")).status, RentalStatus::open);
  // The fraction is cut off, not rounded: 1300.9 gives 1300.
  EXPECT_EQ(codec.fromRow(with(row(), "km_in", 1300.9)).kmIn, 1300);
  // The bare string is skipped as it is no object, and the entry without an amount reads as 0.
  EXPECT_EQ(codec.fromRow(with(row(), "extras_items", Json::parse(R"(["GPS", {"name": "Seat"}])"))).extrasItems,
            (QList<ExtraLine>{{"Seat", 0}}));
}

TEST(VehicleRentalCodec, RowsItCannotReadFail) {
  const VehicleRentalCodec codec;
  Json missingCar = row();
  missingCar.erase("asset_id");
  // A number in quotes is not converted, nor is a number accepted as text: both count as
  // unreadable.
  for (const Json& bad : {missingCar, with(row(), "due_at", nullptr), with(row(), "picked_at", "yesterday"),
                          with(row(), "daily_rate", "35"), with(row(), "phone", 44), with(row(), "extras_items", "GPS")})
    EXPECT_THROW(codec.fromRow(bad), std::invalid_argument) << bad.dump();
}

}  // namespace vt
