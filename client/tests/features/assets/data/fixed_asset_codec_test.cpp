#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "features/assets/data/fixed_asset_codec.h"

namespace vt {
namespace {

const Json kKeys{{"id", "a1"}, {"company_id", "c1"}, {"name", "Golf 7"}, {"purchase_date", "2024-03-15"}};

Json keysWith(const char* column, const Json& value) {
  Json row = kKeys;
  row[column] = value;
  return row;
}

FixedAsset vehicle() {
  return FixedAsset{.id = QStringLiteral("a1"),
                    .companyId = QStringLiteral("c1"),
                    .name = QStringLiteral("Golf 7 \"TDI\""),
                    .purchaseDate = QDate(2024, 2, 29),
                    .cost = 18500.5,
                    .usefulLifeYears = 0,
                    .category = AssetCategory::vehicles,
                    .account = QStringLiteral("0340"),
                    .residualValue = 2000.25,
                    .depreciatedThrough = QDate(2025, 11, 1),
                    .accumulated = 7425.1,
                    .isDisposed = true,
                    .plate = QStringLiteral("01-123-AB"),
                    .vin = QStringLiteral("WVWZZZAUZGW000001"),
                    .odometer = 0,
                    .soldOn = QDate(2025, 12, 31),
                    .soldPrice = 0,
                    .soldTo = QStringLiteral("Drita SH.P.K."),
                    .note = QStringLiteral("Shënim"),
                    .vehicleClass = QStringLiteral("compact"),
                    .dailyRate = 35.5,
                    .fuelType = QStringLiteral("diesel"),
                    .gearbox = QStringLiteral("manual"),
                    .seats = 5,
                    .serviceUntil = QDate(2026, 1, 10),
                    .serviceNote = QStringLiteral("Ndërrimi i vajit")};
}

TEST(FixedAssetCodec, WritesEveryColumnInOrderAndReadsItBack) {
  const FixedAssetCodec codec;
  const FixedAsset asset = vehicle();
  const Json row = codec.toRow(asset);
  EXPECT_EQ(row.dump(),
            R"({"id":"a1","company_id":"c1","name":"Golf 7 \"TDI\"","purchase_date":"2024-02-29","cost":18500.5,)"
            R"("useful_life_years":0,"category":"vehicles","account":"0340","residual_value":2000.25,)"
            R"("depreciated_through":"2025-11-01","accumulated":7425.1,"is_disposed":true,"plate":"01-123-AB",)"
            R"("vin":"WVWZZZAUZGW000001","odometer":0,"sold_on":"2025-12-31","sold_price":0.0,)"
            R"("sold_to":"Drita SH.P.K.","note":"Shënim","vehicle_class":"compact","daily_rate":35.5,)"
            R"("fuel_type":"diesel","gearbox":"manual","seats":5,"service_until":"2026-01-10",)"
            R"("service_note":"Ndërrimi i vajit"})");
  EXPECT_EQ(codec.fromRow(row), asset);
  EXPECT_EQ(codec.table(), QStringLiteral("fixed_assets"));
  EXPECT_EQ(codec.id(asset), QStringLiteral("a1"));
  EXPECT_EQ(codec.companyId(asset), QStringLiteral("c1"));

  for (AssetCategory category : allAssetCategories()) {
    FixedAsset other = asset;
    other.category = category;
    EXPECT_EQ(codec.fromRow(codec.toRow(other)), other) << toName(category).toStdString();
  }
  const FixedAsset bare{.id = "a2", .companyId = "c1", .name = "Tavolinë", .purchaseDate = QDate(2023, 1, 1)};
  const Json bareRow = codec.toRow(bare);
  for (const char* column : {"depreciated_through", "odometer", "sold_on", "sold_price", "seats", "service_until"})
    EXPECT_TRUE(bareRow.at(column).is_null()) << column;
  EXPECT_EQ(codec.fromRow(bareRow), bare);
}

TEST(FixedAssetCodec, MissingNullAndLooseColumnsReadAsTheDefaults) {
  const FixedAssetCodec codec;
  const FixedAsset defaults{.id = QStringLiteral("a1"),
                            .companyId = QStringLiteral("c1"),
                            .name = QStringLiteral("Golf 7"),
                            .purchaseDate = QDate(2024, 3, 15),
                            .usefulLifeYears = 5,
                            .category = AssetCategory::other,
                            .account = QStringLiteral("0300")};
  Json nulls = kKeys;
  const Json written = codec.toRow(vehicle());
  for (const auto& [column, value] : written.items())
    if (!kKeys.contains(column)) nulls[column] = nullptr;
  EXPECT_EQ(codec.fromRow(kKeys), defaults);
  EXPECT_EQ(codec.fromRow(nulls), defaults);

  struct Case {
    const char* column;
    Json value;
    FixedAsset expected;
  };
  const auto with = [&defaults](auto change) {
    FixedAsset asset = defaults;
    change(asset);
    return asset;
  };
  const std::vector<Case> cases = {
      {"category", "Vehicles", defaults},
      {"category", "", defaults},
      {"category", "machinery", with([](FixedAsset& a) { a.category = AssetCategory::machinery; })},
      {"odometer", 12345.9, with([](FixedAsset& a) { a.odometer = 12345; })},
      {"odometer", -0.5, with([](FixedAsset& a) { a.odometer = 0; })},
      {"seats", 4.99, with([](FixedAsset& a) { a.seats = 4; })},
      {"seats", -7.5, with([](FixedAsset& a) { a.seats = -7; })},
      {"purchase_date", "2024-03-15T10:30:00", defaults},
      {"account", "0100", with([](FixedAsset& a) { a.account = "0200"; })},
      // Days stored before they were bounded to the years 1900 to 9999.
      {"service_until", "infinity", defaults},
      {"sold_on", "294000-03-15", with([](FixedAsset& a) { a.soldOn = QDate(294000, 3, 15); })},
      {"depreciated_through", "0044-03-15 BC",
       with([](FixedAsset& a) { a.depreciatedThrough = QDate(-44, 3, 15); })},
      {"purchase_date", "294000-03-15", with([](FixedAsset& a) { a.purchaseDate = QDate(294000, 3, 15); })},
      {"purchase_date", "infinity", with([](FixedAsset& a) { a.purchaseDate = QDate(); })},
  };
  for (const Case& tested : cases)
    EXPECT_EQ(codec.fromRow(keysWith(tested.column, tested.value)), tested.expected)
        << tested.column << " = " << tested.value.dump();
}

TEST(FixedAssetCodec, RefusesARowItCannotRead) {
  const FixedAssetCodec codec;
  const std::vector<Json> unreadable = {
      Json{{"company_id", "c1"}, {"name", "X"}, {"purchase_date", "2024-03-15"}},
      Json{{"id", "a1"}, {"name", "X"}, {"purchase_date", "2024-03-15"}},
      Json{{"id", "a1"}, {"company_id", "c1"}, {"purchase_date", "2024-03-15"}},
      Json{{"id", "a1"}, {"company_id", "c1"}, {"name", "X"}},
      keysWith("purchase_date", nullptr),
      keysWith("purchase_date", "15.03.2024"),
      keysWith("purchase_date", 20240315),
      keysWith("id", 7),
      keysWith("useful_life_years", 4.5),
      keysWith("useful_life_years", "5"),
      keysWith("cost", "100"),
      keysWith("depreciated_through", "dhjetor"),
      keysWith("is_disposed", "false"),
      keysWith("odometer", "12"),
      keysWith("odometer", 3e9),
      keysWith("seats", -3e9),
      keysWith("category", 2),
      Json::array(),
  };
  for (const Json& row : unreadable) EXPECT_THROW(codec.fromRow(row), std::invalid_argument) << row.dump();
}

}  // namespace
}  // namespace vt
