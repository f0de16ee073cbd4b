#include "platform/tables/imported_table.h"

#include <gtest/gtest.h>

#include "platform/utils/xlsx.h"

namespace vt {
namespace {

using Rows = QList<QStringList>;

TEST(ImportedTable, FoldsCaptionsToPlainLettersDigitsAndPercent) {
  const QList<std::pair<QString, QString>> cases{
      {"Nr. TVSH", "nrtvsh"},
      {"Norma %", "norma%"},
      {"Çmimi për njësi", "cmimipernjesi"},
      {"ĐORĐE Šćž", "djordjescz"},
      {"  ", ""},
  };
  for (const auto& [caption, folded] : cases) EXPECT_EQ(ImportedTable::fold(caption), folded) << caption.toStdString();
}

TEST(ImportedTable, FindsAColumnByLooselyWrittenHeaders) {
  const ImportedTable table{.headers = {"", "Nr", "Emri dhe mbiemri", "Paga", "Nr. personal"}, .rows = {}};
  const QList<std::pair<QStringList, std::optional<int>>> cases{
      {{"emri"}, 2},                    // the header starts with the alias
      {{"paga bruto"}, 3},              // the alias starts with a header of 4 folded characters
      {{"nr personal"}, 4},             // "Nr" is too short to stand for it
      {{"mbiemri", "EMRI"}, 2},         // any alias, first matching header
      {{"adresa"}, std::nullopt},
  };
  for (const auto& [aliases, index] : cases) EXPECT_EQ(table.column(aliases), index) << aliases.join('|').toStdString();
}

TEST(ImportedTable, SplitsAtRepeatedCompanyHeaders) {
  const ImportedTable plain{.headers = {"Emri", "Shuma"}, .rows = {{"A", "1"}, {"B", "2"}}};
  EXPECT_EQ(plain.blocks(), QList<ImportedTable>{plain});

  const ImportedTable table{.headers = {"NUI", "Emri"},
                            .rows = {{"1", "A"}, {" Nr. fiskal ", "Emri"}, {"2", "B"}, {"3", "C"}}};
  const QList<ImportedTable> blocks = table.blocks();
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(blocks[0], (ImportedTable{.headers = {"NUI", "Emri"}, .rows = {{"1", "A"}}}));
  EXPECT_EQ(blocks[1], (ImportedTable{.headers = {"Nr. fiskal", "Emri"}, .rows = {{"2", "B"}, {"3", "C"}}}));
}

TEST(CsvRows, ReadsSeparatorsQuotesByteOrderMarkAndLineEnds) {
  const QList<std::pair<QByteArray, Rows>> cases{
      // The first line decides the separator.
      {"a;b\nc,d;e\n", {{"a", "b"}, {"c,d", "e"}}},
      {"a\tb\nc;d\n", {{"a", "b"}, {"c;d"}}},
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      // Quoted cells hold separators, line breaks and doubled quotes, also mid-cell.
      {"a;\"x;y\nz\"\"q\"\"\";b\"c\"d\n", {{"a", "x;y\nz\"q\"", "bcd"}}},
      // CR LF, lone CR and LF end rows alike; a final break adds no row; blanks are one empty cell.
      {"a;b\r\n1;2\r\n\r\n3;4\r5;6\r\n", {{"a", "b"}, {"1", "2"}, {""}, {"3", "4"}, {"5", "6"}}},
      // A byte-order mark does not join the first header; cells keep their spaces.
      {"\xEF\xBB\xBF" "Emri; Qyteti \n", {{"Emri", " Qyteti "}}},
      {"", {}},
  };
  for (const auto& [bytes, rows] : cases) EXPECT_EQ(readCsvRows(bytes), rows) << bytes.toStdString();
}

TEST(ReadTable, KeepsNonBlankRowsWithTrimmedHeaders) {
  const ImportedTable table = readTable(" Emri ;Qyteti\r\n\r\n ; \r\nA ; B\r\n;\r\n", QStringLiteral("klientet.csv"));
  EXPECT_EQ(table, (ImportedTable{.headers = {"Emri", "Qyteti"}, .rows = {{"A ", " B"}}}));
  EXPECT_EQ(readTable("\n\n", QStringLiteral("x.csv")), ImportedTable::empty());
}

TEST(ReadTable, ReadsTheFirstOrAChosenSheetOfAWorkbookByItsName) {
  const QByteArray workbook = buildXlsx({
      XlsxSheet{.name = "Klientet", .rows = {{"Emri", "NUI"}, {"Drini", 811300110}}},
      XlsxSheet{.name = "Tjera", .rows = {{"Kodi"}, {"A1"}}},
  });
  EXPECT_EQ(readTable(workbook, QStringLiteral("TABLE.XLSX")),
            (ImportedTable{.headers = {"Emri", "NUI"}, .rows = {{"Drini", "811300110"}}}));
  EXPECT_EQ(readTable(workbook, QStringLiteral("t.xlsx"), 1), (ImportedTable{.headers = {"Kodi"}, .rows = {{"A1"}}}));
  EXPECT_EQ(readTable(workbook, QStringLiteral("t.xlsx"), 2), ImportedTable::empty());
  // Only ".xlsx" is a workbook: anything else is read as text.
  EXPECT_EQ(readTable("a;b\n", QStringLiteral("table.xls")).headers, (QStringList{"a", "b"}));
  EXPECT_THROW(readTable("not a zip", QStringLiteral("t.xlsx")), XlsxFormatError);
}

}  // namespace
}  // namespace vt
