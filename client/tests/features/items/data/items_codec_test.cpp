/*
 * Checks the translation between an item and its database row in both directions. Writing is
 * compared as JSON text, which fixes column names and order, and reading the row back must give an
 * equal item. Further tests cover what reading does with absent, null and malformed columns: the
 * first two fall back to defaults, the last is refused with an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "features/items/data/items_codec.h"

namespace vt {
namespace {

// The three columns a row cannot do without; the other columns may be absent. Tests start from
// this row and change one thing.
const Json kKeys{{"id", "i1"}, {"company_id", "c1"}, {"name", "Vaj ulliri 1 L"}};

// Works on a copy, so the shared row stays as it is. An existing column would be replaced, a new
// one is added at the end.
Json keysWith(const char* column, const Json& value) {
  Json row = kKeys;
  row[column] = value;
  return row;
}

TEST(ItemCodec, WritesEveryColumnInOrderAndReadsItBack) {
  const ItemCodec codec;
  const Item sixPack{.id = QStringLiteral("i1"),
                     .companyId = QStringLiteral("c1"),
                     .name = QStringLiteral("Ujë \"Rugove\" 0,5 L"),
                     .code = QStringLiteral("3800123456789"),
                     .unit = QStringLiteral("shishe"),
                     .salePrice = 0.4237,
                     .purchasePrice = 0.21,
                     .vatRate = VatRate::reduced,
                     .isService = false,
                     .tracksStock = true,
                     .stock = -2.5,
                     .revenueAccount = QStringLiteral("7010"),
                     .expenseAccount = QStringLiteral("5010"),
                     .isArchived = true,
                     .category = QStringLiteral("Pije freskuese"),
                     .station = QStringLiteral("bar"),
                     .barcodes = {{.code = QStringLiteral("3800123456796"), .qty = 6},
                                  {.code = QStringLiteral("3800123456703"), .qty = 0.5}},
                     .atkUnit = QStringLiteral("LTR"),
                     .atkCategory = QStringLiteral("PJ")};
  const Json row = codec.toRow(sixPack);
  // Quantities are written as floating-point numbers, so the pack of 6 appears as 6.0. The
  // negative stock must survive as well.
  EXPECT_EQ(row.dump(),
            R"({"id":"i1","company_id":"c1","name":"Ujë \"Rugove\" 0,5 L","code":"3800123456789","unit":"shishe",)"
            R"("sale_price":0.4237,"purchase_price":0.21,"vat_rate":"reduced","is_service":false,)"
            R"("tracks_stock":true,"stock":-2.5,"revenue_account":"7010","expense_account":"5010",)"
            R"("is_archived":true,"category":"Pije freskuese","station":"bar",)"
            R"("barcodes":[{"code":"3800123456796","qty":6.0},{"code":"3800123456703","qty":0.5}],)"
            R"("atk_unit":"LTR","atk_category":"PJ"})");
  EXPECT_EQ(codec.fromRow(row), sixPack);
  EXPECT_EQ(codec.table(), QStringLiteral("items"));
  EXPECT_EQ(codec.id(sixPack), QStringLiteral("i1"));
  EXPECT_EQ(codec.companyId(sixPack), QStringLiteral("c1"));

  // Each rate must have a name that reads back to the same rate; the same rounds cover a service
  // and an empty barcode list.
  for (VatRate rate : allVatRates()) {
    Item service = sixPack;
    service.vatRate = rate;
    service.isService = true;
    service.barcodes.clear();
    EXPECT_EQ(codec.fromRow(codec.toRow(service)), service);
  }
}

TEST(ItemCodec, MissingAndNullColumnsReadAsTheDefaults) {
  const ItemCodec codec;
  const Item defaults{.id = QStringLiteral("i1"), .companyId = QStringLiteral("c1"), .name = "Vaj ulliri 1 L"};
  // The reads below are compared with a default-built item, which would follow a changed default
  // unnoticed. These lines hold the actual values.
  ASSERT_EQ(defaults.unit, QStringLiteral("copë"));
  ASSERT_EQ(defaults.vatRate, VatRate::standard);
  ASSERT_EQ(defaults.revenueAccount, QStringLiteral("7000"));
  ASSERT_EQ(defaults.expenseAccount, QStringLiteral("5000"));
  Json nulls = kKeys;
  // Kept in a variable because items() only refers to the row; called on a temporary in the loop
  // head, it could be left pointing at a destroyed object.
  const Json written = codec.toRow(defaults);
  for (const auto& [column, value] : written.items())
    if (!kKeys.contains(column)) nulls[column] = nullptr;
  EXPECT_EQ(codec.fromRow(kKeys), defaults);
  EXPECT_EQ(codec.fromRow(nulls), defaults);

  struct Case {
    Json barcodes;
    QList<ItemBarcode> read;
  };
  // Inside a barcode an absent code reads as empty text, and an absent or null quantity reads as
  // 1.
  const std::vector<Case> cases = {
      {Json::array(), {}},
      {Json::array({Json{{"code", "A"}}}), {{.code = "A", .qty = 1}}},
      {Json::array({Json{{"code", "A"}, {"qty", 6}}}), {{.code = "A", .qty = 6}}},
      {Json::array({Json{{"qty", 2.5}}, Json{{"code", "B"}, {"qty", nullptr}}}),
       {{.code = "", .qty = 2.5}, {.code = "B", .qty = 1}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(codec.fromRow(keysWith("barcodes", c.barcodes)).barcodes, c.read) << c.barcodes.dump();
  // A whole number in the JSON is accepted for a price, unlike the text and the boolean refused
  // below.
  EXPECT_EQ(codec.fromRow(keysWith("sale_price", 14)).salePrice, 14.0);
}

TEST(ItemCodec, RefusesARowItCannotRead) {
  const ItemCodec codec;
  // The first three rows each lack one required column. The others hold a wrong type or an unknown
  // rate name, and nothing is converted: 1 is no boolean, true is no number, and \"6\" is no
  // quantity.
  const std::vector<Json> unreadable = {
      Json{{"company_id", "c1"}, {"name", "X"}},
      Json{{"id", "i1"}, {"name", "X"}},
      Json{{"id", "i1"}, {"company_id", "c1"}},
      keysWith("vat_rate", "super"),
      keysWith("vat_rate", 18),
      keysWith("sale_price", "6,50"),
      keysWith("stock", true),
      keysWith("tracks_stock", 1),
      keysWith("barcodes", "3800123456789"),
      keysWith("barcodes", Json::array({"3800123456789"})),
      keysWith("barcodes", Json::array({Json{{"code", "A"}, {"qty", "6"}}})),
  };
  for (const Json& row : unreadable) EXPECT_THROW(codec.fromRow(row), std::invalid_argument) << row.dump();
}

}  // namespace
}  // namespace vt
