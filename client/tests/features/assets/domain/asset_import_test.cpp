/*
 * Checks how a table of text cells becomes fixed assets plus a list of the rows left out.
 * AssetImport::parse first has to find a header that names the asset, then reads each row under
 * it, and a row ends up either as an asset or as an entry with its line, reason, column and cell
 * text. The tests feed it the importer's own template, hand-written tables and a workbook read
 * through readTable. They also fix where useful life and account come from when their own columns
 * are empty or absent.
 */
#include <gtest/gtest.h>

#include "features/assets/domain/asset_import.h"
#include "support/stored_workbook.h"

namespace vt {
namespace {

// Turns a sheet into the text table that parse takes: the first row becomes the headers and the
// rest become rows. The sheet must have at least one row, because first() is called without a
// check. Line numbers are not filled in.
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
  const auto [assets, leftOut] = AssetImport::parse(tableOf(AssetImport::templateSheet()), "c1");
  EXPECT_TRUE(leftOut.isEmpty());
  // The size is asserted, not just expected, because the loop below reads three elements by index.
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

// The register's header may stand under title lines; a header that names no
// asset is refused, never read by the template's positions.
TEST(AssetImport, TheHeaderMustNameTheAssetWhateverStandsAbove) {
  // The title lines sit where the headers normally are, and the real header is the first of the
  // rows. The parser therefore has to look further down, and must not count the header or the
  // titles as rows left out.
  const ImportedTable titled{{"Demo Trade SH.P.K.", "Data: 17.12.2026"},
                             {{"Aseti", "Data e blerjes", "Kosto", "Kategoria"},
                              {"Kombi", "15.03.2024", "18500", "Automjete"}}};
  const auto [assets, leftOut] = AssetImport::parse(titled, "c1");
  EXPECT_TRUE(leftOut.isEmpty());
  ASSERT_EQ(assets.size(), 1);
  EXPECT_EQ(assets[0].cost, 18500);
  const auto [none, refusal] =
      AssetImport::parse(ImportedTable{{"A", "B", "C"}, {{"Kombi", "15.03.2024", "18500"}}}, "c1");
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(refusal, (QList<LeftOutRow>{{1, LeftOutRow::Reason::noColumns, "Emri", ""}}));
}

TEST(AssetImport, LifeComesFromTheLifeColumnTheRateOrTheCategory) {
  struct Case {
    const char* life;
    const char* rate;
    const char* category;
    int years;
  };
  // A life is rounded to whole years, so 4.6 gives 5. A rate gives 100 / 20 = 5 years. A bare
  // number up to 1 is a fraction, so 0.2 gives 5 years and "1" means the full cost in 1 year,
  // while "1 %" gives 100 years. "0,5%" takes the comma as a decimal point and gives 200. A rate
  // of 150 is unusable, so the category's 5 years apply.
  const Case cases[] = {
      {"4.6", "", "", 5},         {"", "20", "", 5},       {"", "20 %", "", 5}, {"", "0.2", "", 5},
      {"", "1", "", 1},           {"", "150", "Pajisje", 5}, {"", "", "Toka", 0},
      {"", "1 %", "", 100},       {"", "0,5%", "", 200},
  };
  for (const Case& c : cases) {
    ImportedTable table{.headers = {"Emri", "Data", "Kosto", "Vitet", "Norma", "Kategoria"},
                        .rows = {{"Aseti", "01.02.2024", "1000", c.life, c.rate, c.category}}};
    const auto [assets, leftOut] = AssetImport::parse(table, "c1");
    ASSERT_EQ(assets.size(), 1) << c.life << "|" << c.rate;
    EXPECT_EQ(assets.first().usefulLifeYears, c.years) << c.life << "|" << c.rate << "|" << c.category;
  }
  // A workbook's rate formatted as a percentage is that percentage.
  const ImportedTable workbook = readTable(test::storedWorkbook({
                                               {1, {{"Emri"}, {"Data"}, {"Kosto"}, {"Norma"}}},
                                               {2, {{"Server"}, {"01.02.2024"}, {1000}, {0.01, "9"}}},
                                               {3, {{"Kamion"}, {"01.02.2024"}, {1000}, {0.2, "10"}}},
                                           }),
                                           "asetet.xlsx");
  // The cell 0.01 has to arrive as 1 % and give 100 years. If it reached the parser as a bare "1",
  // it would give 1 year, as in the cases above.
  const auto [read, leftOut] = AssetImport::parse(workbook, "c1");
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0].usefulLifeYears, 100);
  EXPECT_EQ(read[1].usefulLifeYears, 5);
  // There is no account column here, so the account follows from the category: land posts to 0200.
  ImportedTable land{.headers = {"Emri", "Data", "Kosto", "Kategoria"}, .rows = {{"Parcela", "01.02.2024", "1000", "Toka"}}};
  EXPECT_EQ(AssetImport::parse(land, "c1").first.first().account, "0200");
}

// Every row left out is named by its line and column; a cell that cannot
// be read keeps its whole row out, never read as 0 or a thousandth.
TEST(AssetImport, SkipsAndNamesRowsWithoutNameCostOrDateOrWithAnUnreadableNumber) {
  ImportedTable table{.headers = {"Emri", "Data", "Kosto", "Vitet", "Norma", "Vlera e mbetur"},
                      .rows = {{"", "01.02.2024", "100"},
                               {"A", "01.02.2024", "0"},
                               {"B", "nesër", "100"},
                               {"C", "01.02.2024", "1.250,50"},
                               {"D", "01.02.2024", "1.234"},
                               {"E", "01.02.2024", "abc"},
                               {"F", "01.02.2024", "100", "pesë"},
                               {"G", "01.02.2024", "100", "", "20 %x"},
                               {"H", "01.02.2024", "100", "", "", "12.500"},
                               {"I", "31.02.2024", "100"},
                               {"J", "", "100"}},
                      .lines = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}};
  const auto [assets, leftOut] = AssetImport::parse(table, "c1");
  using R = LeftOutRow::Reason;
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{2, R::missing, "Emri", ""},
                                        {3, R::notPositive, "Kosto", "0"},
                                        {4, R::notADate, "Data", "nesër"},
                                        {7, R::ambiguousNumber, "Kosto", "1.234"},
                                        {8, R::notANumber, "Kosto", "abc"},
                                        {9, R::notANumber, "Vitet", "pesë"},
                                        {10, R::notANumber, "Norma", "20 %x"},
                                        {11, R::ambiguousNumber, "Vlera e mbetur", "12.500"},
                                        {12, R::notADate, "Data", "31.02.2024"},
                                        {13, R::missing, "Data", ""}}));
  ASSERT_EQ(assets.size(), 1);
  EXPECT_EQ(assets.first().cost, 1250.5);
}

}  // namespace
}  // namespace vt
