#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "features/pos/domain/pos_checkout.h"
#include "features/rentacar/domain/vehicle_rental.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

long long centsOf(double euros) { return std::llround(euros * 100); }

Invoice checkout(bool vatRegistered, const QList<PosLine>& ticket) {
  Company company{.id = QStringLiteral("c1")};
  company.isVatRegistered = vatRegistered;
  return pos_checkout::invoiceFor(QDateTime(QDate(2026, 7, 1), QTime(18, 5)), company,
                                  pos_checkout::walkInFor(QStringLiteral("c1")), ticket, {},
                                  QStringLiteral("POS-2026-00001"));
}

// Net and VAT add up to the gross, and every line's VAT is the one its net
// gives.
void expectSound(const Invoice& invoice, const std::string& label) {
  EXPECT_EQ(centsOf(invoice.net() + invoice.vat()), centsOf(invoice.gross())) << label;
  for (const InvoiceLine& line : invoice.lines) EXPECT_EQ(line.vat(), cents(line.net() * rate(line.vatRate))) << label;
}

}  // namespace

// A price with VAT keeps its gross: the rental's closing invoice is its
// total for every daily rate of 10 to 75 € (by half euros) and 1 to 7 days,
// with and without a discount; 3 × 40,00 is 120,00, not 119,99.
TEST(PosCheckoutInvoice, ARentalsInvoiceIsItsTotalForEveryRateAndDays) {
  const QDateTime from(QDate(2026, 7, 1), QTime(10, 0));
  for (const bool registered : {true, false})
    for (int halfEuros = 20; halfEuros <= 150; ++halfEuros)
      for (int days = 1; days <= 7; ++days)
        for (const double discount : {0.0, 10.0}) {
          const double dailyRate = halfEuros / 2.0;
          const VehicleRental rental{.pickedAt = from, .dueAt = from.addDays(days), .dailyRate = dailyRate,
                                     .discountPercent = discount};
          const Invoice invoice = checkout(registered, {PosLine{.name = QStringLiteral("Qira"),
                                                                .unitGross = dailyRate,
                                                                .quantity = static_cast<double>(days),
                                                                .unit = QString::fromUtf8("ditë"),
                                                                .discountPercent = discount}});
          const std::string label = std::to_string(dailyRate) + " x " + std::to_string(days) + " less " +
                                    std::to_string(discount) + "% registered " + std::to_string(registered);
          EXPECT_EQ(centsOf(invoice.gross()), centsOf(rental.total())) << label;
          expectSound(invoice, label);
          ASSERT_LE(invoice.lines.size(), registered ? 2u : 1u) << label;
          EXPECT_EQ(invoice.lines.front().quantity, days) << label;
          EXPECT_EQ(invoice.lines.front().discountPercent, discount) << label;
        }
  const Invoice threeDays = checkout(true, {PosLine{.name = QStringLiteral("Qira"), .unitGross = 40, .quantity = 3}});
  EXPECT_DOUBLE_EQ(threeDays.gross(), 120);
}

// The cashier's ticket: each line bills what it showed (PosLine::gross), the
// invoice their sum; a price whose net already gives it keeps its unit price.
TEST(PosCheckoutInvoice, ATicketBillsThePricesTheCashierSaw) {
  const QList<PosLine> ticket{
      PosLine{.name = QStringLiteral("Kafe"), .unitGross = 1.20, .quantity = 3},
      PosLine{.name = QStringLiteral("Ujë"), .unitGross = 0.99, .quantity = 7, .discountPercent = 5},
      PosLine{.name = QStringLiteral("Qira"), .unitGross = 35.50, .quantity = 1},
      PosLine{.name = QStringLiteral("Djathë"), .unitGross = 8.49, .quantity = 0.35, .unit = QStringLiteral("kg")},
      PosLine{.name = QStringLiteral("Shtesa"), .unitGross = 11.80, .quantity = 2},
  };
  long long seen = 0;
  for (const PosLine& line : ticket) seen += centsOf(line.gross());
  EXPECT_EQ(seen, 360 + 658 + 3550 + 297 + 2360);
  for (const bool registered : {true, false}) {
    const Invoice invoice = checkout(registered, ticket);
    EXPECT_EQ(centsOf(invoice.gross()), seen) << registered;
    expectSound(invoice, registered ? "registered" : "exempt");
    for (const InvoiceLine& line : invoice.lines) EXPECT_EQ(line.account, u"7100");
  }
  const Invoice invoice = checkout(true, ticket);
  EXPECT_NEAR(invoice.lines.back().unitPrice, 10, 1e-12);
  // 35,50 has no net of its own (30,08 gives 35,49 and 30,09 gives 35,51):
  // the cent left goes on a line of its own at the same rate.
  int rounding = 0;
  for (const InvoiceLine& line : invoice.lines) {
    if (line.description != u"Rrumbullakim") continue;
    ++rounding;
    EXPECT_EQ(line.vatRate, VatRate::standard);
    EXPECT_DOUBLE_EQ(line.net(), 0.01);
    EXPECT_DOUBLE_EQ(line.vat(), 0);
  }
  EXPECT_GE(rounding, 1);
}

}  // namespace vt
