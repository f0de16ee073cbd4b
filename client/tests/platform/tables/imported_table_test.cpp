#include "platform/tables/imported_table.h"

#include <gtest/gtest.h>

#include "platform/tables/imported_values.h"
#include "platform/utils/xlsx.h"
#include "support/stored_workbook.h"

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
      // The separator is the one the rows line up under.
      {"a;b\nc,d;e\n", {{"a", "b"}, {"c,d", "e"}}},
      {"a\tb\nc;d\n", {{"a\tb"}, {"c", "d"}}},
      {"a\tb\nc;d\ne\tf\n", {{"a", "b"}, {"c;d"}, {"e", "f"}}},
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      // Quoted cells hold separators, line breaks and doubled quotes; a quote
      // elsewhere than at a cell's start is a character of the cell.
      {"a;\"x;y\nz\"\"q\"\"\";b\"c\"d\n", {{"a", "x;y\nz\"q\"", "b\"c\"d"}}},
      // CR LF, lone CR and LF end rows alike; a final break adds no row; blanks are one empty cell.
      {"a;b\r\n1;2\r\n\r\n3;4\r5;6\r\n", {{"a", "b"}, {"1", "2"}, {""}, {"3", "4"}, {"5", "6"}}},
      // A byte-order mark does not join the first header; cells keep their spaces.
      {"\xEF\xBB\xBF" "Emri; Qyteti \n", {{"Emri", " Qyteti "}}},
      {"", {}},
  };
  for (const auto& [bytes, rows] : cases) EXPECT_EQ(readCsvRows(bytes), rows) << bytes.toStdString();
}

TEST(CsvRows, ReadsQuotesSeparatorsAndApostrophesAsSpreadsheetProgramsDo) {
  const QList<std::pair<QByteArray, Rows>> cases{
      // An inch mark leaves the rows after it alone.
      {"Emri;Çmimi\nEkran 12\" i gjerë;100\nB;2\nC;3\nD;4\n",
       {{"Emri", "Çmimi"}, {"Ekran 12\" i gjerë", "100"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}},
      // A separator inside the quoted first header does not decide the separator.
      {"\"Emri;x\",Cmimi\n\"a;b\",2\n", {{"Emri;x", "Cmimi"}, {"a;b", "2"}}},
      {"\"a,b\"\tc\n", {{"a,b", "c"}}},
      // What follows a closing quote joins the cell.
      {"\"ab\"c\"d;e\n", {{"abc\"d", "e"}}},
      // A quote after blanks opens a quoted part as at the cell's start.
      {"a; \"x;y\" ;b\n", {{"a", "x;y ", "b"}}},
      // The apostrophe an export puts before formula starts and numbers goes;
      // others stay.
      {"'+383 44 123 456;'=1+1;'044 123;'90s;\"x\n'-2\";'\n",
       {{"+383 44 123 456", "=1+1", "044 123", "'90s", "x\n-2", "'"}}},
  };
  for (const auto& [bytes, rows] : cases) EXPECT_EQ(readCsvRows(bytes), rows) << bytes.toStdString();

  const QList<std::pair<QByteArray, int>> unterminated{
      {"Emri;Cmimi\nA;\"12\nB;2\nC;3\n", 2},
      {"\"Emri;Cmimi\n", 1},
      {"a\n\n\"x\"\"\n", 3},
  };
  for (const auto& [bytes, row] : unterminated) {
    try {
      readCsvRows(bytes);
      ADD_FAILURE() << bytes.toStdString() << ": no error";
    } catch (const TableReadError& error) {
      EXPECT_EQ(error.row(), row) << bytes.toStdString();
      EXPECT_EQ(error.what(), QStringLiteral("The quote opened in row %1 is never closed").arg(row).toStdString());
    }
  }
}

TEST(CsvRows, ReadsFilesSavedInWindowsCodePages) {
  const QList<std::pair<QByteArray, Rows>> cases{
      // Windows-1252 (and 1250, the same for these letters).
      {"Emri;\xC7mimi\nDjath\xEB;1\x80\n", {{"Emri", "Çmimi"}, {"Djathë", "1€"}}},
      // Windows-1250: Serbian letters that Windows-1252 would read as È, è, ð.
      {"Grad;Ime\n\xC8" "a\xE8" "ak;\xD0or\xF0" "e \x8A" "ar\x9Ei\xE6\n", {{"Grad", "Ime"}, {"Čačak", "Đorđe Šaržić"}}},
      // The whole file decides: "è" before a consonant or at a word's end is
      // Windows-1252, "č" before a vowel 1250, whichever byte comes first.
      {"Emri\nCaf\xE8;Cr\xE8me br\xFBl\xE9" "e\nPages\xEB\n", {{"Emri"}, {"Cafè", "Crème brûlée"}, {"Pagesë"}}},
      {"Emri\nCr\xE8me\n\xC8" "a\xE8" "ak \xE8" "ek\n", {{"Emri"}, {"Crčme"}, {"Čačak ček"}}},
      // Valid UTF-8 stays UTF-8; behind a byte-order mark a stray byte is one
      // replaced character.
      {"\xC3\x87mimi\n", {{"Çmimi"}}},
      {"\xEF\xBB\xBF\xC3\x87mimi;\xEB\n", {{"Çmimi", "\xEF\xBF\xBD"}}},
  };
  for (const auto& [bytes, rows] : cases) EXPECT_EQ(readCsvRows(bytes), rows) << bytes.toStdString();
  // "Unicode text" of a spreadsheet program: UTF-16 by its byte-order mark,
  // either byte order, tabs between cells.
  const QString text = QStringLiteral("Emri\tÇmimi\r\nDjathë Đorđe\t1,50 €\r\n");
  const Rows rows{{"Emri", "Çmimi"}, {"Djathë Đorđe", "1,50 €"}};
  QByteArray little("\xFF\xFE");
  QByteArray big("\xFE\xFF");
  for (const QChar c : text) {
    little.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
  }
  EXPECT_EQ(readCsvRows(little), rows);
  EXPECT_EQ(readCsvRows(big), rows);
}

TEST(ImportedTable, GivesEachHeaderToOneFieldOnly) {
  const QList<QStringList> prices{{"çmimi i shitjes", "çmimi", "price"}, {"çmimi i blerjes", "kosto"}};
  const QList<std::pair<QStringList, QList<std::optional<int>>>> cases{
      {{"Emri", "Çmimi"}, {1, std::nullopt}},
      {{"Emri", "Çmimi i blerjes"}, {std::nullopt, 1}},
      {{"Çmimi i blerjes", "Çmimi i shitjes"}, {1, 0}},
      {{"Çmimi i blerjes", "Çmimi"}, {1, 0}},
      {{"Price list", "Kosto"}, {0, 1}},
  };
  for (const auto& [headers, found] : cases)
    EXPECT_EQ((ImportedTable{.headers = headers, .rows = {}}.columns(prices)), found) << headers.join('|').toStdString();
}

TEST(ReadTable, KeepsNonBlankRowsWithTrimmedHeaders) {
  const ImportedTable table = readTable(" Emri ;Qyteti\r\n\r\n ; \r\nA ; B\r\n;\r\n", QStringLiteral("klientet.csv"));
  EXPECT_EQ(table, (ImportedTable{.headers = {"Emri", "Qyteti"}, .rows = {{"A ", " B"}}, .lines = {4}}));
  EXPECT_EQ(readTable("\n\n", QStringLiteral("x.csv")), ImportedTable::empty());
}

TEST(ReadTable, ReadsTheFirstOrAChosenSheetOfAWorkbookByItsName) {
  const QByteArray workbook = buildXlsx({
      XlsxSheet{.name = "Klientet", .rows = {{"Emri", "NUI"}, {"Drini", 811300110}}},
      XlsxSheet{.name = "Tjera", .rows = {{"Kodi"}, {"A1"}}},
  });
  EXPECT_EQ(readTable(workbook, QStringLiteral("TABLE.XLSX")),
            (ImportedTable{.headers = {"Emri", "NUI"}, .rows = {{"Drini", "811300110"}}, .lines = {2}}));
  EXPECT_EQ(readTable(workbook, QStringLiteral("t.xlsx"), 1),
            (ImportedTable{.headers = {"Kodi"}, .rows = {{"A1"}}, .lines = {2}}));
  EXPECT_EQ(readTable(workbook, QStringLiteral("t.xlsx"), 2), ImportedTable::empty());
  // Only ".xlsx" is a workbook: anything else is read as text.
  EXPECT_EQ(readTable("a;b\n", QStringLiteral("table.xls")).headers, (QStringList{"a", "b"}));
  EXPECT_THROW(readTable("not a zip", QStringLiteral("t.xlsx")), XlsxFormatError);
}

// A workbook's rows are named by their numbers in the sheet, the empty rows
// a spreadsheet program leaves out counted, and its number cells read as
// the numbers they hold.
TEST(ReadTable, NamesAWorkbooksRowsByTheirNumbersAndReadsItsNumbersByValue) {
  const ImportedTable table = readTable(test::storedWorkbook({{2, {{"Emri"}, {"Sasia"}}},
                                                              {3, {{"Kafe"}, {2.125}}},
                                                              {8, {{"Çaj"}, {1.5}}}}),
                                        QStringLiteral("artikujt.xlsx"));
  EXPECT_EQ(table.headers, (QStringList{"Emri", "Sasia"}));
  EXPECT_EQ(table.lines, (QList<int>{3, 8}));
  EXPECT_EQ(parseImportedNumber(table.rows[0][1]), 2.125);
}

// Title lines above the header are left out and decide nothing: the
// separator is the one the header and its rows line up under, and each row
// keeps its line in the file.
TEST(ReadTable, ReadsAFileWithTitleLinesAboveItsHeader) {
  const ImportedTable items{.headers = {"Emri", "Kodi", "Çmimi"},
                            .rows = {{"Kafe", "K1", "1,50"}, {"Çaj", "K2", "2"}},
                            .lines = {4, 6}};
  for (const QByteArray& file :
       {QByteArray("Lista e artikujve, mars 2025\nDardania SH.P.K.\nEmri;Kodi;Çmimi\nKafe;K1;1,50\n\nÇaj;K2;2\n"),
        QByteArray("\"Lista, mars\"\n\nEmri;Kodi;Çmimi\nKafe;K1;1,50\n\nÇaj;K2;2\n")})
    EXPECT_EQ(readTable(file, "artikujt.csv"), items) << file.toStdString();
  const ImportedTable commas = readTable("Report for March; all accounts\nDate,Text,Amount\n2025-03-04,Rent,-12.50\n",
                                         "statement.csv");
  EXPECT_EQ(commas, (ImportedTable{
                        .headers = {"Date", "Text", "Amount"}, .rows = {{"2025-03-04", "Rent", "-12.50"}}, .lines = {3}}));
  // A line of two cells that a blank line parts from the header is a title,
  // not a group heading over its columns.
  EXPECT_EQ(readTable("IBAN;XK051212012345678906\n\nData;Pershkrimi;Shuma\n04.03.2025;Qira;12,50\n", "s.csv"),
            (ImportedTable{.headers = {"Data", "Pershkrimi", "Shuma"},
                           .rows = {{"04.03.2025", "Qira", "12,50"}},
                           .lines = {4}}));
}

}  // namespace
}  // namespace vt
