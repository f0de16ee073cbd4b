#include <gtest/gtest.h>

#include <cmath>

#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"

namespace vt {

namespace {
const QString nbsp(QChar(0x00A0));
const QString euro = nbsp + QChar(0x20AC);
}  // namespace

TEST(Cents, RoundsTheDecimalValueHalfAwayFromZero) {
  struct Case {
    double amount;
    double rounded;
  };
  const Case cases[] = {
      {0.125, 0.13},   {-0.125, -0.13}, {1.005, 1.01},   {-1.005, -1.01},        {0.1 + 0.2, 0.3},
      {1234.5678, 1234.57}, {-0.004, 0.0}, {2.675, 2.68}, {1.25 * 0.18, 0.23}, {100.25 * 0.18, 18.05},
      {800.25 * 0.18, 144.05}, {0.224999, 0.22}, {1e12 + 0.5, 1e12 + 0.5},
  };
  for (const Case& c : cases) EXPECT_EQ(cents(c.amount), c.rounded) << c.amount;
}

// VAT on every base of whole cents up to 1,000 € at both rates, against the
// same rounding done in integers: base in cents × rate in per cent, halves up.
TEST(Cents, VatOnWholeCentBasesMatchesIntegerRounding) {
  for (const int percent : {8, 18}) {
    for (qint64 base = 0; base <= 100000; ++base) {
      const qint64 expected = (base * percent + 50) / 100;
      const double vat = cents(static_cast<double>(base) / 100 * (percent / 100.0));
      ASSERT_EQ(std::llround(vat * 100), expected) << base << " at " << percent << " %";
      ASSERT_EQ(vat, static_cast<double>(expected) / 100) << base << " at " << percent << " %";
    }
  }
}

TEST(FormatMoney, WritesGermanGroupingCommaDecimalsAndTheEuroSign) {
  struct Case {
    double amount;
    bool symbol;
    QString text;
  };
  const Case cases[] = {
      {1250.5, true, "1.250,50" + euro},
      {1250.5, false, "1.250,50"},
      {-5, true, "-5,00" + euro},
      {0, true, "0,00" + euro},
      {0, false, "0,00"},
      {999.999, false, "1.000,00"},
      {1234567.891, false, "1.234.567,89"},
      {-1234567.5, true, "-1.234.567,50" + euro},
      {100, false, "100,00"},
      {100000, false, "100.000,00"},
      // A value that rounds to nothing shows no minus.
      {-0.001, true, "0,00" + euro},
      {-0.0, false, "0,00"},
      // Past what cents hold, a value stored before it was refused is short.
      {1e308, true, "1,00e+308" + euro},
      {-2.5e15, false, "-2,50e+15"},
      {999999999999999.0, false, "999.999.999.999.999,00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatMoney(c.amount, c.symbol), c.text) << c.amount << " symbol " << c.symbol;
  }
}

TEST(FormatNumber, ShowsExactlyTheAskedDecimals) {
  struct Case {
    double value;
    int decimals;
    QString text;
  };
  const Case cases[] = {
      {1250.5, 2, "1.250,50"},
      {1250.4, 0, "1.250"},
      {1250.46, 1, "1.250,5"},
      {-1250.4, 0, "-1.250"},
      {-0.4, 0, "0"},
      {0.5, 3, "0,500"},
      {12, 2, "12,00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.decimals), c.text) << c.value << " decimals " << c.decimals;
  }
  EXPECT_EQ(formatNumber(7.25), "7,25");
}

// A price shows the decimals it is kept with, two to four; a quantity or a
// stock its own, none when whole.
TEST(FormatPriceAndQuantity, ShowTheDecimalsTheValueHas) {
  const QString euro = QStringLiteral("\u00A0€");
  const struct {
    double value;
    QString price;
    QString quantity;
  } cases[] = {
      {1.1017, "1,1017", "1,1017"},
      {0.5085, "0,5085", "0,5085"},
      {2.125, "2,125", "2,125"},
      {4.5, "4,50", "4,5"},
      {100, "100,00", "100"},
      {0, "0,00", "0"},
      {1250.75, "1.250,75", "1.250,75"},
      {-3.25, "-3,25", "-3,25"},
      // Past the kept decimals, rounded there.
      {1.23456, "1,2346", "1,23456"},
      {0.1 + 0.2, "0,30", "0,3"},
      {-0.0000001, "0,00", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatPrice(c.value, false), c.price);
    EXPECT_EQ(formatQuantity(c.value), c.quantity);
  }
  EXPECT_EQ(formatPrice(1.1017), "1,1017" + euro);
}

}  // namespace vt
