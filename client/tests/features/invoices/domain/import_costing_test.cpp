/*
 * Covers the costing of an import, from the supplier's prices to landed unit prices, and how that
 * record and the export shipment are kept in a JSON map. Costing converts the line values by the
 * rate, adds transport, duty and later costs, and spreads the total over the lines. Because the
 * landed prices replace the entered ones, the supplier prices are remembered by line id so that
 * stored lines can be costed again. Reading from JSON is tolerant: missing or mistyped members
 * yield defaults instead of failing.
 */
#include "features/invoices/domain/import_costing.h"

#include <gtest/gtest.h>

namespace vt {

namespace {

InvoiceLine line(QString id, double quantity, double unitPrice, double discountPercent = 0) {
  return InvoiceLine{
      .id = std::move(id), .quantity = quantity, .unitPrice = unitPrice, .discountPercent = discountPercent};
}

// Transport and later costs are already in the target currency: the cases below change the rate
// while these amounts stay the same.
ImportCosting customs(double rate) {
  return ImportCosting{.rate = rate, .transport = 20, .dutyPercent = 10, .afterCosts = 5};
}

}  // namespace

TEST(ImportCosting, FiguresAndAllocation) {
  struct Case {
    double rate;
    double supplierValue;
    double customsBase;
    double duty;
    double landedCost;
    double vat;
    double grossWithVat;
    double allocatedPrice;
  };
  // First row: 10 x 12 x 1.0 = 120, plus 20 transport = 140, duty 10 % = 14, and 140 + 14 + 5 =
  // 159 landed. VAT at 18 % is 28.62, giving 187.62, and 159 over 10 units is 15.9 each. At rate
  // 0.5 only the 120 is halved, so the base is 60 + 20 = 80.
  const Case cases[] = {
      {1.0, 120.0, 140.0, 14.0, 159.0, 28.62, 187.62, 15.9},
      {0.5, 60.0, 80.0, 8.0, 93.0, 16.74, 109.74, 9.3},
  };
  const std::vector<InvoiceLine> lines{line("l1", 10, 12.0)};
  for (const Case& c : cases) {
    const ImportCosting costing = customs(c.rate);
    EXPECT_DOUBLE_EQ(costing.supplierValue(lines), c.supplierValue) << c.rate;
    EXPECT_DOUBLE_EQ(costing.customsBase(lines), c.customsBase) << c.rate;
    EXPECT_DOUBLE_EQ(costing.duty(lines), c.duty) << c.rate;
    EXPECT_DOUBLE_EQ(costing.landedCost(lines), c.landedCost) << c.rate;
    EXPECT_DOUBLE_EQ(costing.vat(lines), c.vat) << c.rate;
    EXPECT_DOUBLE_EQ(costing.grossWithVat(lines), c.grossWithVat) << c.rate;
    const std::vector<InvoiceLine> allocated = costing.allocate(lines);
    ASSERT_EQ(allocated.size(), 1u);
    EXPECT_DOUBLE_EQ(allocated[0].unitPrice, c.allocatedPrice) << c.rate;
    EXPECT_EQ(allocated[0].quantity, 10);
    EXPECT_EQ(allocated[0].discountPercent, 0);
    EXPECT_EQ(allocated[0].id, QStringLiteral("l1"));
  }
}

TEST(ImportCosting, DutyAmountAboveZeroWinsOverThePercentage) {
  const std::vector<InvoiceLine> lines{line("l1", 10, 12.0)};
  // A positive amount replaces the 10 % of 140. Zero and negative amounts count as not given, so
  // the percentage applies and yields 14.
  EXPECT_DOUBLE_EQ(customs(1.0).copyWith({.dutyAmount = 25}).duty(lines), 25.0);
  EXPECT_DOUBLE_EQ(customs(1.0).copyWith({.dutyAmount = 0}).duty(lines), 14.0);
  EXPECT_DOUBLE_EQ(customs(1.0).copyWith({.dutyAmount = -3}).duty(lines), 14.0);
}

TEST(ImportCosting, SupplierPricesTakePrecedenceOverUnitPrices) {
  const ImportCosting costing{.rate = 2.0, .supplierPrices = {{"a", 5.0}}};
  // a is costed at its supplier price 5, b at its own unit price 3.
  const std::vector<InvoiceLine> lines{line("a", 2, 99.0), line("b", 1, 3.0)};
  // (2 x 5 + 1 x 3) x 2.0 = 26; the 99 on line a is ignored. With no further costs, allocation
  // just doubles 5 and 3.
  EXPECT_DOUBLE_EQ(costing.supplierValue(lines), 26.0);
  const std::vector<InvoiceLine> allocated = costing.allocate(lines);
  EXPECT_DOUBLE_EQ(allocated[0].unitPrice, 10.0);
  EXPECT_DOUBLE_EQ(allocated[1].unitPrice, 6.0);
  // Allocation works on a copy and leaves the caller's lines as entered.
  EXPECT_EQ(lines[0].unitPrice, 99.0);
}

TEST(ImportCosting, WithoutValueAllocationAppliesTheRateAlone) {
  const ImportCosting costing{.rate = 0.5, .transport = 30};
  EXPECT_EQ(costing.supplierValue({}), 0.0);
  EXPECT_TRUE(costing.allocate({}).empty());
  // Quantity 0 makes the total value zero, so there is no share by which to spread the transport
  // of 30. The price is merely converted, 8 x 0.5 = 4, which avoids dividing by zero.
  const std::vector<InvoiceLine> lines{line("a", 0, 8.0)};
  EXPECT_EQ(costing.supplierValue(lines), 0.0);
  EXPECT_DOUBLE_EQ(costing.allocate(lines)[0].unitPrice, 4.0);
}

TEST(ImportCosting, RememberingRebuildsSupplierPricesFromTheLines) {
  const ImportCosting costing{.dudNumber = "D-1", .supplierPrices = {{"gone", 1.0}, {"a", 2.0}}};
  // The map is rebuilt, not merged: "gone" has no line and disappears, and a takes its line's
  // price instead of the old 2.0. Where two lines share an id, the later price, 8.0, wins.
  const ImportCosting remembered = costing.remembering({line("a", 1, 7.0), line("b", 1, 3.0), line("a", 1, 8.0)});
  EXPECT_EQ(remembered.supplierPrices, (SupplierPrices{{"a", 8.0}, {"b", 3.0}}));
  EXPECT_EQ(remembered.dudNumber, QStringLiteral("D-1"));
}

// Storing an import keeps the supplier prices beside the landed lines; costing
// the stored lines again must give the figures of the entered ones, also when
// a line had a discount.
TEST(ImportCosting, StoredImportCostsTheSameAgain) {
  const ImportCosting costing = customs(0.5);
  const std::vector<InvoiceLine> entered{line("a", 10, 12.0, 10), line("b", 3, 7.35)};
  // Remembering has to use the entered lines; after allocation their unit prices are landed prices
  // and the supplier's are lost.
  const ImportCosting remembered = costing.remembering(entered);
  const std::vector<InvoiceLine> stored = remembered.allocate(entered);
  const ImportCosting reread = ImportCosting::fromExtra(remembered.toExtra());

  EXPECT_EQ(reread, remembered);
  // The stored lines hold landed prices, but their ids are unchanged, so the remembered supplier
  // prices override them and costs are not added a second time.
  EXPECT_DOUBLE_EQ(reread.supplierValue(stored), costing.supplierValue(entered));
  EXPECT_DOUBLE_EQ(reread.landedCost(stored), costing.landedCost(entered));
  EXPECT_EQ(stored[0].discountPercent, 10);
  double storedNet = 0;
  for (const InvoiceLine& storedLine : stored) storedNet += storedLine.net();
  // Rounding of prices and nets can shift the sum, so the tolerance is one cent for each of the 13
  // units, 10 of a and 3 of b.
  EXPECT_NEAR(storedNet, costing.landedCost(entered), 0.01 * 13);
}

TEST(ImportCosting, ToExtraWritesEveryKeyInOrderAndDatesOnlyWhenSet) {
  const ImportCosting costing{.dudNumber = "D-7",
                              .dudDate = QDate(2024, 3, 5),
                              .supplierInvoiceDate = QDate(2024, 2, 28),
                              .rate = 0.5,
                              .transport = 20,
                              .excise = 3,
                              .supplierPrices = {{"b", 7.5}, {"a", 10}}};
  const Json expected = Json::parse(R"({"dudNumber":"D-7","dudDate":"2024-03-05","supplierInvoiceDate":"2024-02-28",
      "rate":0.5,"transport":20.0,"surcharge":0.0,"dutyPercent":0.0,"dutyAmount":0.0,"excise":3.0,"afterCosts":0.0,
      "importVatRate":0.18,"supplierPrices":{"b":7.5,"a":10.0}})");
  EXPECT_EQ(costing.toExtra(), expected);
  EXPECT_EQ(ImportCosting::fromExtra(costing.toExtra()), costing);

  // Unset dates are left out entirely, while an empty number and an empty price map are still
  // written. Reading this back must give the default record.
  const Json empty = ImportCosting{}.toExtra();
  EXPECT_FALSE(empty.contains("dudDate"));
  EXPECT_FALSE(empty.contains("supplierInvoiceDate"));
  EXPECT_EQ(empty["dudNumber"], "");
  EXPECT_EQ(empty["supplierPrices"], Json::object());
  EXPECT_EQ(ImportCosting::fromExtra(empty), ImportCosting{});
}

TEST(ImportCosting, FromExtraToleratesMissingAndMistypedValues) {
  // A rate of zero would wipe out the supplier value, so zero, text that is no number, null and a
  // boolean all read as 1.0.
  for (const Json& rate : {Json(0), Json(0.0), Json("0"), Json("x"), Json(nullptr), Json(true)}) {
    EXPECT_EQ(ImportCosting::fromExtra({{"rate", rate}}).rate, 1.0) << rate.dump();
  }
  EXPECT_EQ(ImportCosting::fromExtra(Json::object()).rate, 1.0);
  EXPECT_EQ(ImportCosting::fromExtra({{"rate", " 0.5 "}}).rate, 0.5);

  // Numbers may arrive as text. A timestamp keeps its date part, a date in day-first form is
  // rejected, and an unreadable supplier price stays in the map as 0.0. The unrelated key is
  // ignored.
  const ImportCosting costing = ImportCosting::fromExtra({{"transport", "12.5"},
                                                          {"excise", 2},
                                                          {"dudNumber", nullptr},
                                                          {"dudDate", "2024-03-05T10:30:00"},
                                                          {"supplierInvoiceDate", "5.3.2024"},
                                                          {"supplierPrices", {{"a", 10}, {"b", "7.5"}, {"c", "x"}}},
                                                          {"vat_deductible", false}});
  EXPECT_EQ(costing.transport, 12.5);
  EXPECT_EQ(costing.excise, 2.0);
  EXPECT_EQ(costing.importVatRate, 0.18);
  EXPECT_EQ(costing.dudNumber, QString());
  EXPECT_EQ(costing.dudDate, QDate(2024, 3, 5));
  EXPECT_EQ(costing.supplierInvoiceDate, std::nullopt);
  EXPECT_EQ(costing.supplierPrices, (SupplierPrices{{"a", 10.0}, {"b", 7.5}, {"c", 0.0}}));

  for (const Json& date : {Json(""), Json(20240305), Json(nullptr)}) {
    EXPECT_EQ(ImportCosting::fromExtra({{"dudDate", date}}).dudDate, std::nullopt) << date.dump();
  }
  // Neither a map that is no object nor supplier prices of the wrong shape may throw; both give
  // the default record.
  for (const Json& extra : {Json(nullptr), Json::array(), Json{{"supplierPrices", nullptr}},
                            Json{{"supplierPrices", Json::array({1, 2})}}}) {
    EXPECT_EQ(ImportCosting::fromExtra(extra), ImportCosting{}) << extra.dump();
  }
}

TEST(ImportCosting, CopyWithKeepsWhatIsNotGiven) {
  const ImportCosting costing{.dudDate = QDate(2024, 3, 5), .rate = 0.5, .importVatRate = 0.08};
  const ImportCosting changed = costing.copyWith({.dudNumber = "D-2", .transport = 4});
  EXPECT_EQ(changed,
            (ImportCosting{
                .dudNumber = "D-2", .dudDate = QDate(2024, 3, 5), .rate = 0.5, .transport = 4, .importVatRate = 0.08}));
}

TEST(ExportShipment, ExtraRoundTripAndTolerantReading) {
  const ExportShipment shipment{.dudNumber = "EX-3",
                                .dudDate = QDate(2024, 3, 5),
                                .netWeight = 120.5,
                                .grossWeight = 130,
                                .packages = 4,
                                .plate = "01-123-AB",
                                .container = "MSKU1234567"};
  const Json expected = Json::parse(R"({"dudNumber":"EX-3","dudDate":"2024-03-05","netWeight":120.5,
      "grossWeight":130.0,"packages":4,"plate":"01-123-AB","container":"MSKU1234567"})");
  EXPECT_EQ(shipment.toExtra(), expected);
  // Checked separately because JSON equality treats 4 and 4.0 as equal, so the comparison above
  // would not notice a float.
  EXPECT_TRUE(shipment.toExtra()["packages"].is_number_integer());
  EXPECT_EQ(ExportShipment::fromExtra(shipment.toExtra()), shipment);
  EXPECT_FALSE(ExportShipment{}.toExtra().contains("dudDate"));

  struct Case {
    Json packages;
    int expected;
  };
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A value beyond the range of
  // int, such as 1e12, reads as 0, as do text and null.
  const Case cases[] = {{2.5, 3}, {"4", 4}, {-2.5, -3}, {"x", 0}, {nullptr, 0}, {1e12, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ExportShipment::fromExtra({{"packages", c.packages}}).packages, c.expected) << c.packages.dump();
  }

  // One map holds both records and the invoice's own keys.
  Json extra{{"vat_deductible", true}};
  // Both records write dudNumber and dudDate into the same map, and update() overwrites, so the
  // later record's values stand. The test gives both the number D-9 for that reason.
  extra.update(ImportCosting{.dudNumber = "D-9", .rate = 2}.toExtra());
  extra.update(shipment.copyWith({.dudNumber = "D-9"}).toExtra());
  EXPECT_EQ(ExportShipment::fromExtra(extra), shipment.copyWith({.dudNumber = "D-9"}));
  EXPECT_EQ(ImportCosting::fromExtra(extra).rate, 2.0);
  EXPECT_EQ(ExportShipment::fromExtra(Json::object()), ExportShipment{});
}

}  // namespace vt
