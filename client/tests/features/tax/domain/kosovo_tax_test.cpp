#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>
#include <stdexcept>

#include "features/tax/domain/kosovo_tax.h"

namespace vt {

namespace {

const QDate kBeforeChange(2024, 8, 22);
const QDate kChangeDay(2024, 8, 23);

}  // namespace

TEST(KosovoTax, IncomeTaxUnderTheFormerBands) {
  struct Case {
    double amount;
    double tax;
  };
  const Case cases[] = {
      {0.0, 0.0},    {80.0, 0.0},    {80.004, 0.0},  {100.0, 0.80},
      {250.0, 6.80}, {450.0, 22.80}, {500.0, 27.80}, {1000.0, 77.80},
  };
  for (const QDate& on : {kBeforeChange, QDate(2023, 1, 31)}) {
    for (const Case& c : cases) {
      EXPECT_DOUBLE_EQ(KosovoTax::incomeTax(c.amount, on), c.tax) << c.amount << " on " << on.toString().toStdString();
    }
  }
}

TEST(KosovoTax, IncomeTaxUnderTheBandsInForceFromTheChangeDay) {
  struct Case {
    double amount;
    double tax;
  };
  const Case cases[] = {
      {0.0, 0.0},     {100.0, 0.0},   {250.0, 0.0},    {250.01, 0.0},
      {300.0, 4.00},  {450.0, 16.00}, {500.0, 21.00}, {1000.0, 71.00}, {1234.56, 94.46},
  };
  for (const QDate& on : {kChangeDay, QDate(2024, 8, 31), QDate(2026, 12, 31)}) {
    for (const Case& c : cases) {
      EXPECT_DOUBLE_EQ(KosovoTax::incomeTax(c.amount, on), c.tax) << c.amount << " on " << on.toString().toStdString();
    }
  }
}

// Every taxable wage of whole cents up to 2,000 € under both laws, against the
// bands worked in integers (cents × per cent) with halves rounded up: a tenth
// of a cent of 5 in the 10 % band must not be lost.
TEST(KosovoTax, IncomeTaxOfEveryWholeCentWageMatchesIntegerRounding) {
  struct Band {
    qint64 from;
    qint64 to;
    qint64 percent;
  };
  const std::vector<Band> current{{25000, 45000, 8}, {45000, 1LL << 40, 10}};
  const std::vector<Band> former{{8000, 25000, 4}, {25000, 45000, 8}, {45000, 1LL << 40, 10}};
  for (const auto& [on, bands] : {std::pair{kChangeDay, current}, std::pair{kBeforeChange, former}}) {
    for (qint64 wage = 0; wage <= 200000; ++wage) {
      qint64 hundredths = 0;
      for (const Band& band : bands)
        if (wage > band.from) hundredths += (std::min(wage, band.to) - band.from) * band.percent;
      const double expected = static_cast<double>((hundredths + 50) / 100) / 100;
      ASSERT_EQ(KosovoTax::incomeTax(static_cast<double>(wage) / 100, on), expected) << wage << " cents";
    }
  }
}

// A wage that is no amount (a bad import cell, a negative salary) has no tax:
// it is refused rather than taxed as infinity or nothing.
TEST(KosovoTax, IncomeTaxRefusesWagesThatAreNoAmount) {
  for (double amount : {-50.0, -0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_THROW(KosovoTax::incomeTax(amount, kChangeDay), std::invalid_argument) << amount;
}

TEST(KosovoTax, IncomeTaxDefaultsToTodaysBands) {
  EXPECT_DOUBLE_EQ(KosovoTax::incomeTax(1000.0), KosovoTax::incomeTax(1000.0, QDate::currentDate()));
}

TEST(KosovoTax, MinimumWageStepsByMonth) {
  struct Case {
    QDate day;
    double wage;
  };
  const Case cases[] = {
      {QDate(2020, 1, 1), 250.0},   {QDate(2024, 9, 30), 250.0},  {QDate(2024, 10, 1), 350.0},
      {QDate(2025, 1, 1), 350.0},   {QDate(2025, 12, 31), 350.0}, {QDate(2026, 1, 1), 425.0},
      {QDate(2026, 6, 1), 425.0},   {QDate(2026, 6, 30), 425.0},  {QDate(2026, 7, 1), 500.0},
      {QDate(2027, 3, 15), 500.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KosovoTax::minimumWageOn(c.day), c.wage) << c.day.toString(Qt::ISODate).toStdString();
  }
  EXPECT_EQ(KosovoTax::minimumWageOn(), KosovoTax::minimumWageOn(QDate::currentDate()));
}

}  // namespace vt
