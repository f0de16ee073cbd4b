/*
 * Checks each VAT rate's number, label and stored name, their order in the full list, and the way
 * back from name to rate.
 */
#include <gtest/gtest.h>

#include "features/tax/domain/vat_rate.h"

namespace vt {

TEST(VatRate, RatesLabelsAndNames) {
  struct Case {
    VatRate vatRate;
    double rate;
    const char* label;
    const char* name;
  };
  const Case cases[] = {
      {VatRate::standard, 0.18, "18 %", "standard"},
      {VatRate::reduced, 0.08, "8 %", "reduced"},
      {VatRate::zero, 0.0, "0 %", "zero"},
      {VatRate::exempt, 0.0, "Pa TVSH", "exempt"},
  };
  // Stops the test on a mismatch, since the loop indexes both lists together.
  ASSERT_EQ(allVatRates().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(allVatRates()[i], c.vatRate);
    EXPECT_EQ(rate(c.vatRate), c.rate) << c.name;
    EXPECT_EQ(label(c.vatRate), QString::fromUtf8(c.label)) << c.name;
    EXPECT_EQ(toName(c.vatRate), QString::fromUtf8(c.name));
    EXPECT_EQ(vatRateFromName(QString::fromUtf8(c.name)), c.vatRate);
  }
  // Names match by exact case, and a null name gives no rate.
  EXPECT_FALSE(vatRateFromName(QStringLiteral("Standard")));
  EXPECT_FALSE(vatRateFromName(QString()));
}

}  // namespace vt
