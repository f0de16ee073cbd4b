#include <gtest/gtest.h>

#include "features/companies/domain/company.h"
#include "features/rentacar/presentation/rentacar_controller.h"
#include "features/rentacar/presentation/vehicle_form.h"

namespace vt {

namespace {

const QDate kToday{2026, 3, 10};

FixedAsset servicedCar() {
  return FixedAsset{.id = "car1", .companyId = "c1", .name = "Golf", .purchaseDate = QDate(2024, 1, 10),
                    .cost = 24000, .usefulLifeYears = 4, .category = AssetCategory::vehicles, .account = "0410",
                    .residualValue = 2000, .depreciatedThrough = QDate(2026, 2, 1), .accumulated = 12000,
                    .plate = "01-111-KS", .vehicleClass = "Old class", .dailyRate = 35, .fuelType = "",
                    .serviceUntil = QDate(2026, 3, 12), .serviceNote = "Brakes"};
}

}  // namespace

TEST(VehicleFields, ANewCarGetsTheDeskDefaults) {
  VehicleFields fields = VehicleFields::of(std::nullopt, kToday);
  fields.name = "Škoda Octavia";
  fields.plate = "  01-234-ab ";
  fields.dailyRate = "40";
  ASSERT_FALSE(fields.problems().any());
  const FixedAsset car = fields.toAsset(std::nullopt, "c1", "new");
  EXPECT_EQ(car.id, "new");
  EXPECT_EQ(car.plate, "01-234-AB");
  EXPECT_DOUBLE_EQ(car.cost, 0);
  EXPECT_EQ(car.usefulLifeYears, 5);
  EXPECT_EQ(car.account, "0400");
  EXPECT_EQ(car.seats, 5);
  EXPECT_EQ(car.fuelType, "Benzinë");
  EXPECT_EQ(car.gearbox, "Manual");
  EXPECT_EQ(car.vehicleClass, "");
  EXPECT_EQ(car.odometer, std::nullopt);
  EXPECT_EQ(car.purchaseDate, kToday);
  EXPECT_EQ(car.category, AssetCategory::vehicles);
}

TEST(VehicleFields, EditingKeepsServiceDepreciationAccountAndUnchosenTexts) {
  VehicleFields fields = VehicleFields::of(servicedCar(), kToday);
  EXPECT_EQ(fields.fuelType, "") << "a car stored without fuel stays without";
  fields.usefulLife = "";
  const FixedAsset car = fields.toAsset(servicedCar(), "c1", "unused");
  EXPECT_EQ(car.id, "car1");
  EXPECT_EQ(car.usefulLifeYears, 5) << "an emptied useful life is 5 years";
  EXPECT_EQ(car.account, "0410");
  EXPECT_DOUBLE_EQ(car.residualValue, 2000);
  EXPECT_DOUBLE_EQ(car.accumulated, 12000);
  EXPECT_EQ(car.depreciatedThrough, QDate(2026, 2, 1));
  EXPECT_EQ(car.serviceUntil, QDate(2026, 3, 12));
  EXPECT_EQ(car.serviceNote, "Brakes");
  EXPECT_EQ(car.vehicleClass, "Old class");
  EXPECT_EQ(car.fuelType, "");
}

TEST(VehicleFields, RequiredAmountsAndUnreadableKmAreRefused) {
  using Problem = RentalForm::Problem;
  struct Case {
    const char* field;
    QString VehicleFields::*text;
    const char* typed;
    std::optional<Problem> VehicleFields::Problems::*problem;
    std::optional<Problem> expected;
  };
  const Case cases[] = {
      {"rate", &VehicleFields::dailyRate, "", &VehicleFields::Problems::dailyRate, Problem::required},
      {"rate", &VehicleFields::dailyRate, "forty", &VehicleFields::Problems::dailyRate, Problem::notANumber},
      {"rate", &VehicleFields::dailyRate, "-35", &VehicleFields::Problems::dailyRate, Problem::negative},
      {"cost", &VehicleFields::cost, "", &VehicleFields::Problems::cost, Problem::required},
      {"plate", &VehicleFields::plate, "  ", &VehicleFields::Problems::plate, Problem::required},
      {"odometer", &VehicleFields::odometer, "54k", &VehicleFields::Problems::odometer, Problem::notANumber},
      {"odometer", &VehicleFields::odometer, "", &VehicleFields::Problems::odometer, std::nullopt},
  };
  for (const Case& c : cases) {
    VehicleFields fields = VehicleFields::of(servicedCar(), kToday);
    fields.*c.text = QString::fromUtf8(c.typed);
    EXPECT_EQ(fields.problems().*c.problem, c.expected) << c.field << " '" << c.typed << "'";
  }
}

TEST(VehicleSaleResult, CountsThePriceAsTheInvoiceBooksIt) {
  FixedAsset car = servicedCar();
  car.cost = 22000;  // book value 10 000
  struct Case {
    bool vatRegistered;
    double price;
    double result;
  };
  const Case cases[] = {
      {true, 11800, 0},      // 10 000 net on "7900", 1 800 VAT owed
      {false, 10000, 0},
      {true, 5900, -5000},
      {false, 12500.5, 2500.5},
  };
  for (const Case& c : cases) {
    const Company company{.id = "c1", .name = "Rent", .isVatRegistered = c.vatRegistered};
    EXPECT_NEAR(vehicleSaleResult(company, car, c.price), c.result, 0.001) << c.price;
  }
}

}  // namespace vt
