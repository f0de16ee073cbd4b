#include <gtest/gtest.h>

#include "features/assets/domain/asset_import.h"

namespace vt {
namespace {

ImportedTable tableOf(const XlsxSheet& sheet) {
  ImportedTable table;
  for (const QVariant& header : sheet.rows.first()) table.headers << header.toString();
  for (qsizetype i = 1; i < sheet.rows.size(); ++i) {
    QStringList row;
    for (const QVariant& value : sheet.rows.at(i)) row << value.toString();
    table.rows << row;
  }
  return table;
}

TEST(AssetImport, TheTemplateItselfImportsAsAVehicleEquipmentAndABuilding) {
  const auto [assets, skipped] = AssetImport::parse(tableOf(AssetImport::templateSheet()), "c1");
  EXPECT_EQ(skipped, 0);
  ASSERT_EQ(assets.size(), 3);
  const struct {
    AssetCategory category;
    const char* account;
    int years;
  } expected[] = {{AssetCategory::vehicles, "0400", 5}, {AssetCategory::equipment, "0500", 5},
                  {AssetCategory::buildings, "0200", 20}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(assets.at(i).category, expected[i].category) << i;
    EXPECT_EQ(assets.at(i).account, expected[i].account) << i;
    EXPECT_EQ(assets.at(i).usefulLifeYears, expected[i].years) << i;
    EXPECT_EQ(assets.at(i).residualValue, 0);
    EXPECT_EQ(assets.at(i).companyId, "c1");
  }
  EXPECT_EQ(assets.at(0).purchaseDate, QDate(2024, 3, 15));
  EXPECT_EQ(assets.at(0).cost, 18500);
}

TEST(AssetImport, LifeComesFromTheLifeColumnTheRateOrTheCategory) {
  struct Case {
    const char* life;
    const char* rate;
    const char* category;
    int years;
  };
  const Case cases[] = {
      {"4.6", "", "", 5},         {"", "20", "", 5},       {"", "20 %", "", 5}, {"", "0.2", "", 5},
      {"", "1", "", 1},           {"", "150", "Pajisje", 5}, {"", "", "Toka", 0},
  };
  for (const Case& c : cases) {
    ImportedTable table{.headers = {"Emri", "Data", "Kosto", "Vitet", "Norma", "Kategoria"},
                        .rows = {{"Aseti", "01.02.2024", "1000", c.life, c.rate, c.category}}};
    const auto [assets, skipped] = AssetImport::parse(table, "c1");
    ASSERT_EQ(assets.size(), 1) << c.life << "|" << c.rate;
    EXPECT_EQ(assets.first().usefulLifeYears, c.years) << c.life << "|" << c.rate << "|" << c.category;
  }
  ImportedTable land{.headers = {"Emri", "Data", "Kosto", "Kategoria"}, .rows = {{"Parcela", "01.02.2024", "1000", "Toka"}}};
  EXPECT_EQ(AssetImport::parse(land, "c1").first.first().account, "0200");
}

TEST(AssetImport, SkipsAndCountsRowsWithoutNameCostOrDate) {
  ImportedTable table{.headers = {"Emri", "Data", "Kosto"},
                      .rows = {{"", "01.02.2024", "100"},
                               {"A", "01.02.2024", "0"},
                               {"B", "nesër", "100"},
                               {"C", "01.02.2024", "1.250,50"}}};
  const auto [assets, skipped] = AssetImport::parse(table, "c1");
  EXPECT_EQ(skipped, 3);
  ASSERT_EQ(assets.size(), 1);
  EXPECT_EQ(assets.first().cost, 1250.5);
}

}  // namespace
}  // namespace vt
