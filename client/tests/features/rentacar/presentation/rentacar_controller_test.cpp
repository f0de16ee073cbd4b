/*
 * Closes rentals and sells cars through the controller, then compares the returned invoice with
 * the rows left in the tables. The first test follows the amounts and texts of a closing, the
 * second the limits on what may be billed. The last one breaks a different write on each pass and
 * repeats the command, which must pick up what the first attempt left behind instead of billing
 * again.
 */
#include <gtest/gtest.h>

#include "features/rentacar/presentation/rentacar_controller_fixture.h"

namespace vt {
namespace {

TEST_F(RentACarControllerTest, ClosingBillsTheThreeLinesAndClosesTheRental) {
  const std::optional<PosSale> sale = close(open());
  ASSERT_TRUE(sale) << error().toStdString();
  const Invoice& invoice = sale->invoice;
  ASSERT_EQ(invoice.lines.size(), 3u);
  // The text joins the car's name, its plate, the pickup and due dates and, at the end, the
  // contract number.
  EXPECT_TRUE(invoice.lines[0].description.startsWith(u"Qira e veturës VW Golf · 01-111-KS · 10.12.2026 – 13.12.2026"));
  EXPECT_TRUE(invoice.lines[0].description.endsWith(u" · kontrata QV-2026-00007"));
  EXPECT_EQ(invoice.lines[0].quantity, 3);
  EXPECT_EQ(invoice.lines[0].unit, QString::fromUtf8("ditë"));
  EXPECT_EQ(invoice.lines[0].discountPercent, 10);
  EXPECT_EQ(invoice.lines[1].description, "Child seat");
  EXPECT_EQ(invoice.lines[2].description, "Karburant");
  // The discount applies to the rental line alone: 3 × 35.50 = 106.50, less 10 % = 95.85, plus 12
  // for the seat and 20 for the fuel.
  EXPECT_DOUBLE_EQ(invoice.gross(), 127.85);
  EXPECT_EQ(invoice.note, "Kontrata QV-2026-00007");
  EXPECT_EQ(invoice.partnerId, "p-grup");
  EXPECT_TRUE(sale->couponId);
  // The rentals table starts empty and open() stores nothing, so this row was written by the
  // closing itself.
  const VehicleRental stored = rows<VehicleRental>(rentals).at(0);
  EXPECT_EQ(stored.status, RentalStatus::closed);
  EXPECT_EQ(stored.invoiceId, invoice.id);
  EXPECT_EQ(rows<FixedAsset>(assets).at(0).odometer, 56000);

  // No return extras: no third line; extras without a note: "Shtesa"; an
  // odometer below the car's leaves it.
  VehicleRental second = open();
  // A new id is enough to make it another rental; the contract number stays the same.
  second.id = "rental-2";
  // 54000 is below the 55000 of the car that close() passes in, and extras of 0 leave the rental
  // and the child seat as the two lines.
  const std::optional<PosSale> plain = close(second, 54000, 0);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->invoice.lines.size(), 2u);
  EXPECT_EQ(rows<FixedAsset>(assets).at(0).odometer, 56000);
  VehicleRental third = open();
  third.id = "rental-3";
  // Closing without a km reading is allowed, and the extras are still billed.
  EXPECT_EQ(close(third, std::nullopt, 5, QString())->invoice.lines.at(2).description, "Shtesa");
}

// The closing invoice and its payment are the rental's total to the cent
// (3 × 40,00 is 120,00), and a car sold for 120,00 with VAT is billed 120,00.
// A charge or price below 0 is refused before anything is billed.
TEST_F(RentACarControllerTest, WhatIsBilledIsTheTotalShownAndNothingBelowZero) {
  VehicleRental rental = open();
  rental.dailyRate = 40;
  rental.discountPercent = 0;
  rental.extrasItems = {};
  // Checks the rental's own sum first, so that a wrong invoice below points at the billing and not
  // at the test data.
  ASSERT_DOUBLE_EQ(rental.total(), 120);
  const std::optional<PosSale> sale = close(rental, 56000, 0);
  ASSERT_TRUE(sale) << error().toStdString();
  EXPECT_DOUBLE_EQ(sale->invoice.gross(), 120);
  ASSERT_EQ(sale->invoice.payments.size(), 1u);
  EXPECT_DOUBLE_EQ(sale->invoice.payments.front().amount, 120);

  VehicleRental second = open();
  second.id = "rental-2";
  // The first invoice of this test carries 00007, so a number of its own lets the search below
  // show that nothing was billed for this rental.
  second.number = "QV-2026-00008";
  EXPECT_FALSE(close(second, 56000, -50));
  // The message names the refused field, which tells this refusal from another failure.
  EXPECT_TRUE(error().contains(u"vehicle_rentals.extras")) << error().toStdString();
  EXPECT_TRUE(invoicesOf(QStringLiteral("Kontrata QV-2026-00008")).isEmpty());

  FixedAsset car = golf();
  car.id = QStringLiteral("veh-sold");
  waitFor(assets->upsert(car));
  EXPECT_FALSE(waitFor(controller().sellVehicle(car, "Drita", kDay, "cash", "", -11800)));
  EXPECT_TRUE(invoicesOf(QStringLiteral("Shitja e asetit")).isEmpty());
  // The refused attempt must leave the car unsold, since the same car is now sold at a valid
  // price. Paid in cash, the invoice carries a payment of the full 120.
  const std::optional<Invoice> sold = waitFor(controller().sellVehicle(car, "Drita", kDay, "cash", "", 120));
  ASSERT_TRUE(sold) << error().toStdString();
  EXPECT_DOUBLE_EQ(sold->gross(), 120);
  EXPECT_DOUBLE_EQ(sold->payments.at(0).amount, 120);
}

// Each step failing once, then the same command again: one invoice, one
// payment, one receipt, the rental closed and the car's odometer raised.
TEST_F(RentACarControllerTest, AClosingRepeatedAfterAFailedStepBillsOnce) {
  struct Step {
    const char* what;
    std::function<void(RentACarControllerTest&)> fail;
  };
  // The journal steps tell their entries apart by the id's prefix, so a failure armed for the
  // payment lets the invoice's entry pass.
  const std::vector<Step> steps{
      {"the invoice's entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-inv-"); };
       }},
      {"the payment's entry", [](RentACarControllerTest& t) {
         t.journal->failWhen = [](const JournalEntry& entry) { return entry.id.startsWith(u"je-pay-"); };
       }},
      {"closing the rental", [](RentACarControllerTest& t) {
         t.rentals->failWhen = [](const VehicleRental& rental) { return rental.status == RentalStatus::closed; };
       }},
      {"raising the odometer", [](RentACarControllerTest& t) {
         t.assets->failWhen = [](const FixedAsset&) { return true; };
       }},
  };
  int n = 0;
  for (const Step& step : steps) {
    VehicleRental rental = open();
    rental.id = QStringLiteral("rental-fail-%1").arg(++n);
    // Numbers run from 101 to 104, so none is the beginning of another and invoicesOf() finds one
    // rental's invoices.
    rental.number = QStringLiteral("QV-2026-%1").arg(100 + n);
    // The open rental is stored before the failure is armed, which keeps this setup write out of
    // the failure's reach.
    waitFor(rentals->upsert(rental));
    step.fail(*this);
    EXPECT_FALSE(close(rental)) << step.what;
    EXPECT_FALSE(error().isEmpty()) << step.what;
    // Passes the same rental again, still open and without an invoice id, so the controller has to
    // find the earlier invoice by other means than this argument.
    const std::optional<PosSale> again = close(rental);
    ASSERT_TRUE(again) << step.what << ": " << error().toStdString();
    const QList<Invoice> billed = invoicesOf(QStringLiteral("Kontrata ") + rental.number);
    ASSERT_EQ(billed.size(), 1) << step.what;
    EXPECT_EQ(billed[0].id, again->invoice.id);
    EXPECT_EQ(billed[0].payments.size(), 1u) << step.what;
    EXPECT_EQ(billed[0].status, InvoiceStatus::paid);
    EXPECT_EQ(entries(QStringLiteral("je-inv-") + billed[0].id), 1) << step.what;
    EXPECT_EQ(entries(QStringLiteral("je-pay-") + billed[0].payments[0].id), 1) << step.what;
    EXPECT_EQ(couponsOf(billed[0].id), 1) << step.what;
    // The table keeps the rentals of earlier passes, so the row is looked up by its id.
    for (const VehicleRental& stored : rows<VehicleRental>(rentals)) {
      if (stored.id == rental.id) {
        EXPECT_EQ(stored.invoiceId, billed[0].id) << step.what;
      }
    }
    EXPECT_EQ(rows<FixedAsset>(assets).at(0).odometer, 56000) << step.what;
  }
}

}  // namespace
}  // namespace vt
