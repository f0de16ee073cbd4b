/*
 * Checks the workbook reader on archives put together from XML text, on the writer's output and on
 * stored workbooks with number formats. readXlsxSheets gives each sheet as rows of text with
 * numbers as stored, while readXlsxValues also gives the row numbers and reads a number as its
 * format means it. Malformed input has to end in an XlsxFormatError. Results are mostly compared
 * through show, which turns the rows into one line of text.
 */
#include <gtest/gtest.h>

#include "platform/utils/xlsx.h"
#include "support/stored_workbook.h"

namespace vt {

namespace {

using Parts = QList<std::pair<QString, QString>>;
using test::archiveOf;

// The id rId1 has to match the one in kRels, and the target there has to match the sheet's part
// name in oneSheet; otherwise the sheet is not found.
const QString kWorkbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const QString kRels = R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

QString worksheet(const QString& rows) { return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"; }

// A one-sheet workbook with the given sheet part and shared strings.
QByteArray oneSheet(const QString& sheet, const QString& sharedStrings = {}) {
  Parts parts{
      {"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", kRels}, {"xl/worksheets/sheet1.xml", sheet}};
  // Without shared strings the part is left out altogether instead of being written empty.
  if (!sharedStrings.isEmpty()) parts.append({"xl/sharedStrings.xml", sharedStrings});
  return archiveOf(parts);
}

// Sheets as text, so that a mismatch prints readably: [["a","b"],[]]
std::string show(const QList<XlsxRows>& sheets) {
  QStringList shown;
  for (const XlsxRows& rows : sheets) {
    QStringList shownRows;
    // A row without cells shows as [] and a row with one empty cell as [""], so the two stay
    // distinguishable.
    for (const QStringList& row : rows) shownRows.append(row.isEmpty() ? "[]" : "[\"" + row.join("\",\"") + "\"]");
    shown.append("[" + shownRows.join(",") + "]");
  }
  return shown.join(" ").toStdString();
}

}  // namespace

TEST(XlsxReader, ReadsBackWhatTheWriterWrote) {
  // Mixes texts that look like the format's _xHHHH_ escapes with real line breaks. All of it has
  // to come back unchanged, so the writer must escape what the reader would otherwise decode.
  const QString escapes = "_x000D_|a_x005F_b|_x41_|line\r\nnext\rend|_X0041_";
  const QByteArray xlsx = buildXlsx(
      {XlsxSheet{"One",
                 {{"Emri", "Shuma"}, {"  Arta ", 5.0}, {}, {QVariant(), "x", QVariant(), 7}, {"", QVariant()}},
                 1,
                 {"A1:B1"},
                 {{1, 20.0}}},
       XlsxSheet{"Two",
                 {{"Arta", -0.5, QDate(2024, 1, 1), QString("a") + QChar(1) + "b"}, {0.1332, 0.1 + 0.2, escapes}},
                 0,
                 {},
                 {}}});
  // The row without cells and the one holding only an empty string and a null do not come back.
  // Blanks around a text are trimmed, the control character is gone, and nulls before a value
  // become empty texts. 5.0 reads as 5, while 0.1 + 0.2 keeps all its digits.
  const QList<XlsxRows> expected{
      {{"Emri", "Shuma"}, {"Arta", "5"}, {"", "x", "", "7"}},
      {{"Arta", "-0.5", "2024-01-01", "ab"}, {"0.1332", "0.30000000000000004", escapes}},
  };
  EXPECT_EQ(show(readXlsxSheets(xlsx)), show(expected));
}

TEST(XlsxReader, ReadsEveryKindOfCell) {
  // The text at index 2 is joined from two runs. Index 4 carries a phonetic reading in rPh, which
  // must not become part of the text. Index 5 is decoded once only: _x005F_ gives an underscore,
  // and the _x0041_ that this forms stays as it is.
  const QString strings =
      R"(<sst><si><t>zero</t></si><si><t>one</t></si><si><r><t>tw</t></r><r><t xml:space="preserve">o </t></r></si>)"
      R"(<si><t>three</t></si><si><t>東京</t><rPh sb="0" eb="2"><t>トウキョウ</t></rPh><phoneticPr fontId="1"/></si>)"
      R"(<si><t>a_x000D_b_x005F_x0041_c_x41_</t></si></sst>)";
  // The letters of a reference place a cell, and gaps before it are filled with empty texts. A
  // cell without a reference goes right after the one before it. When a reference occurs twice the
  // later cell wins, of two values in one cell the first counts, and a cell nested in an unknown
  // element is skipped.
  const QString rows =
      R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c>)"
      R"(<c r="C1" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c><c r="D1" t="s"><v>3</v></c>)"
      R"(<c r="E1" t="str"><v> formula text </v></c><c r="F1"><f>1+1</f><v>2</v></c><c r="G1" t="s"><v>2</v></c></row>)"
      R"(<row r="9"><c r="B2"><v>b</v></c><c r="D2"><v>d</v></c></row>)"
      R"(<row><c r="A3"><v>first</v></c><c r="A3"><v>second</v></c></row>)"
      R"(<row><c><v>no reference</v></c><c r="C4"><v>c</v></c><c t="s"><v>4</v></c><c t="s"><v>5</v></c></row>)"
      R"(<row/><row></row>)"
      R"(<row><c r="B5"/></row>)"
      R"(<row><c r="A6"><v>1</v><v>2</v></c><x><c r="B6"><v>nested</v></c></x></row>)"
      R"(<row><c r="A7" t="inlineStr"><is><t>漢</t><rPh sb="0" eb="1"><t>カン</t></rPh></is></c></row>)";
  // The two rows without cells leave nothing behind, while the row with only an empty B5 stays as
  // two empty texts. The row marked 9 follows directly on the first, so row numbers open no gap
  // here.
  const XlsxRows expected{{"true", "false", "inline", "three", "formula text", "2", "two"},
                          {"", "b", "", "d"},
                          {"second"},
                          {"no reference", "", "c", "東京", "a\rb_x0041_c_x41_"},
                          {"", ""},
                          {"1"},
                          {"漢"}};
  EXPECT_EQ(show(readXlsxSheets(oneSheet(worksheet(rows), strings))), show({expected}));
}

TEST(XlsxReader, FollowsRelationships) {
  const QString workbook =
      R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
      R"(<sheet name="A" r:id="rId1"/><sheet name="B" r:id="rId2"/></sheets></workbook>)";
  // The id rId2 is given twice and the first target is used. Its leading slash makes it a path
  // from the root of the package and not from the folder xl.
  const QString rels =
      R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)"
      R"(<Relationship Id="rId2" Target="/xl/elsewhere/b.xml"/><Relationship Id="rId2" Target="worksheets/none.xml"/>)"
      R"(</Relationships>)";
  const QByteArray xlsx = archiveOf({{"xl/workbook.xml", workbook},
                                     {"xl/_rels/workbook.xml.rels", rels},
                                     {"xl/worksheets/sheet1.xml", worksheet(R"(<row><c r="A1"><v>a</v></c></row>)")},
                                     {"xl/elsewhere/b.xml", worksheet(R"(<row><c r="A1"><v>b</v></c></row>)")}});
  EXPECT_EQ(show(readXlsxSheets(xlsx)), show({{{"a"}}, {{"b"}}}));

  // The workbook where the package says, its parts where its relationships
  // say, and every part with the main namespace bound to a prefix.
  const QString main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  // Serves both as the namespace of the sheet's id attribute and as the beginning of the
  // relationship types.
  const QString office = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const QString package = "http://schemas.openxmlformats.org/package/2006/relationships";
  // The workbook's path is percent-encoded in the relationship, main%20part.xml, and plain in the
  // archive. Targets are resolved from the workbook's folder, so ../sheets/one.xml seen from book
  // is sheets/one.xml. The shared strings come from the relationship too: the part at the usual
  // place, xl/sharedStrings.xml, has to be ignored.
  const QByteArray moved = archiveOf(
      {{"_rels/.rels", R"(<p:Relationships xmlns:p=")" + package + R"("><p:Relationship Id="x" Type=")" + office +
                           R"(/officeDocument" Target="/book/main%20part.xml"/></p:Relationships>)"},
       {"book/main part.xml", R"(<x:workbook xmlns:x=")" + main + R"(" xmlns:o=")" + office +
                                  R"("><x:sheets><x:sheet name="S" o:id="s1"/></x:sheets></x:workbook>)"},
       {"book/_rels/main part.xml.rels", R"(<Relationships xmlns=")" + package + R"("><Relationship Id="s1" Type=")" +
                                             office +
                                             R"(/worksheet" Target="../sheets/one.xml"/><Relationship Id="t" Type=")" +
                                             office + R"(/sharedStrings" Target="texts.xml"/></Relationships>)"},
       {"book/texts.xml", R"(<x:sst xmlns:x=")" + main + R"("><x:si><x:t>shared</x:t></x:si></x:sst>)"},
       {"xl/sharedStrings.xml", "<sst><si><t>not this one</t></si></sst>"},
       {"sheets/one.xml", R"(<x:worksheet xmlns:x=")" + main +
                              R"("><x:sheetData><x:row><x:c r="A1"><x:v>1</x:v></x:c><x:c t="s"><x:v>0</x:v></x:c>)"
                              R"(</x:row></x:sheetData></x:worksheet>)"}});
  EXPECT_EQ(show(readXlsxSheets(moved)), show({{{"1", "shared"}}}));
}

TEST(XlsxReader, FailsOnUnreadableWorkbooks) {
  // The placeholder takes an index into the shared strings. The table used with it holds one text,
  // so 0 is the only valid index.
  const QString cell = R"(<row><c r="A1" t="s"><v>%1</v></c></row>)";
  const QString oneString = "<sst><si><t>only</t></si></sst>";
  // XFD is column 16384 and the last one allowed. A cell without a reference right after it would
  // be column 16385, so it is refused just as XFE1 is.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* message;  // empty: any message of the ZIP or XML reader
    // Two cases lower this bound. It limits more than the bytes of a part: at 16384, one row
    // reaching XFD is already refused although its XML is far shorter.
    qint64 maxPartSize = kXlsxMaxPartSize;
  } cases[] = {
      {"not a zip archive", "plain text, not an archive", ""},
      {"no workbook part", archiveOf({{"xl/worksheets/sheet1.xml", worksheet("")}}), "Not an xlsx file"},
      {"no workbook relationships",
       archiveOf({{"xl/workbook.xml", kWorkbook}, {"xl/worksheets/sheet1.xml", worksheet("")}}), ""},
      {"broken relationships",
       archiveOf({{"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", "<Relationships>"}}), ""},
      {"broken sheet", oneSheet("<worksheet><sheetData><row></sheetData></worksheet>"), ""},
      {"missing sheet part", archiveOf({{"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", kRels}}), ""},
      {"sheet without id",
       archiveOf({{"xl/workbook.xml", R"(<workbook><sheets><sheet name="S"/></sheets></workbook>)"},
                  {"xl/_rels/workbook.xml.rels", kRels}}),
       "A sheet of the workbook has no relationship id"},
      {"string index not a number", oneSheet(worksheet(cell.arg("x")), oneString), ""},
      {"string index beyond the table", oneSheet(worksheet(cell.arg(1)), oneString), ""},
      {"negative string index", oneSheet(worksheet(cell.arg(-1)), oneString), ""},
      {"column beyond XFD", oneSheet(worksheet(R"(<row><c r="XFE1"><v>1</v></c></row>)")), ""},
      {"unreferenced cell beyond XFD", oneSheet(worksheet(R"(<row><c r="XFD1"/><c/></row>)")), ""},
      {"bad cell reference", oneSheet(worksheet(R"(<row><c r="1A"><v>1</v></c></row>)")), ""},
      {"sheet without relationship",
       archiveOf({{"xl/workbook.xml", kWorkbook},
                  {"xl/_rels/workbook.xml.rels", "<Relationships/>"},
                  {"xl/worksheets/sheet1.xml", worksheet("")}}),
       "The sheet \"S\" has no part in the workbook"},
      {"relationship without target",
       archiveOf({{"xl/workbook.xml", kWorkbook},
                  {"xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="rId1"/></Relationships>)"}}),
       "The sheet \"S\" has no part in the workbook"},
      {"sheet in a foreign namespace",
       oneSheet(R"(<x:worksheet xmlns:x="urn:other"><x:sheetData><x:row><x:c r="A1"><x:v>1</x:v></x:c></x:row>)"
                R"(</x:sheetData></x:worksheet>)"),
       "xl/worksheets/sheet1.xml is not a worksheet part"},
      {"undeclared prefix", oneSheet(R"(<x:worksheet><x:sheetData/></x:worksheet>)"), ""},
      {"part beyond the size bound", oneSheet(worksheet(QString(5000, u' '))),
       "xl/worksheets/sheet1.xml is larger than 4096 bytes uncompressed", 4096},
      {"more cells than the bound allows", oneSheet(worksheet(R"(<row><c r="XFD1"/></row>)")), "", 16384},
  };
  for (const auto& c : cases) {
    // Only XlsxFormatError is caught, so an exception of another type fails the test and does not
    // pass for a proper refusal.
    try {
      readXlsxSheets(c.bytes, c.maxPartSize);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const XlsxFormatError& error) {
      if (*c.message) {
        EXPECT_STREQ(error.what(), c.message) << c.what;
      } else {
        EXPECT_STRNE(error.what(), "") << c.what;
      }
    }
  }
  // Blanks around the index are accepted: " 0 " still finds the only text.
  EXPECT_EQ(show(readXlsxSheets(oneSheet(worksheet(cell.arg(" 0 ")), oneString))), show({{{"only"}}}));

  // The bound holds while inflating, whatever size the archive declares: the
  // sheet's size in the central directory says 100 bytes.
  QByteArray understated = oneSheet(worksheet(QString(5000, u' ')));
  // The last occurrence of the name is the one in the central directory, which follows all the
  // parts. There the name comes after 46 bytes of fixed fields, and the uncompressed size is found
  // 24 bytes from the start of the entry.
  const qsizetype field = understated.lastIndexOf("xl/worksheets/sheet1.xml") - 46 + 24;
  // The size is stored with its lowest byte first, and 0x64 is 100. The explicit length of 4 keeps
  // the zero bytes, at which the literal would otherwise end.
  understated.replace(field, 4, QByteArray("\x64\0\0\0", 4));
  try {
    readXlsxSheets(understated, 4096);
    ADD_FAILURE() << "understated size: no error";
  } catch (const XlsxFormatError& error) {
    EXPECT_STREQ(error.what(), "xl/worksheets/sheet1.xml is larger than 4096 bytes uncompressed");
  }
}

// For an import a number cell is its value as its format means it, never a
// text whose point may group thousands, and each row keeps its number in
// the sheet, empty rows between counted.
TEST(XlsxReader, ValuesForAnImportAreNumbersAsTheirFormatMeansThemInRowsByTheirNumber) {
  // The gaps after rows 1, 3 and 9 make a row's number differ from its place in the list, so
  // mixing up the two would show.
  const QByteArray workbook = test::storedWorkbook({
      {1, {{"Emri"}, {"TVSH"}, {"Stoku"}}},
      {3, {{"Kafe"}, {0.08, "9"}, {2.125}}},
      {8, {{"Çaj"}, {0.07, "10"}, {1500, "#,##0"}}},
      {9, {{"1.500"}, {0.12345, "0.00%"}, {-2.125, "#,##0.000"}}},
      // A "%" quoted or escaped is only shown: the value is as stored.
      {12, {{"x"}, {0.5, "0.00\\%"}, {0.25, "\"%\"0.00"}, {0.3, "[Red]0.0_%"}}},
      {13, {{QVariant()}, {0.18, "[$-41C]0%;[Red]-0%"}, {45292, "dd.mm.yyyy"}}},
  });
  const QList<XlsxValueSheet> sheets = readXlsxValues(workbook);
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_EQ(sheets[0].rowNumbers, (QList<int>{1, 3, 8, 9, 12, 13}));
  // A percentage is the stored value times 100, so 0.08 reads as 8%. A number with three decimals
  // gets a zero added, 2.125 as 2.1250 and 12.345 as 12.3450, because a point before exactly three
  // digits could be taken for a thousands separator. The text "1.500" stays as typed, and a date
  // cell gives its serial number.
  const XlsxRows expected{{"Emri", "TVSH", "Stoku"},          {"Kafe", "8%", "2.1250"},
                          {"Çaj", "7%", "1500"},              {"1.500", "12.3450%", "-2.1250"},
                          {"x", "0.5", "0.25", "0.3"},        {"", "18%", "45292"}};
  EXPECT_EQ(show({sheets[0].rows}), show({expected}));
  // A workbook read as it is stores its numbers, whatever their format.
  EXPECT_EQ(readXlsxSheets(workbook)[0][1], (QStringList{"Kafe", "0.08", "2.125"}));
}

// A number with more decimals than its format shows (a quotient such as
// 1.3 / 1.18) reads as shown, when the format shows four at most; under a
// format that fixes no decimals (General, scientific), or more than any
// field keeps, it stays as stored for the field to round.
TEST(XlsxReader, ANumberWithMoreDecimalsThanAFieldKeepsReadsAsItsFormatShowsIt) {
  // The quotient is 1.1016949152542375, so the format decides what is read: 0.00 gives 1.10, and
  // 0.000 gives 1.102, written 1.1020.
  const double quotient = 1.3 / 1.18;
  const struct {
    double value;
    // A format of digits alone reads like one spelled out: "2" gives 1.10 just as "0.00" does.
    const char* format;
    // Rounding to the format also applies to a value with only four decimals: 0.0675 reads as 0.07
    // under 0.00, but in full under 0.00##, which can show all four.
    const char* read;
  } cases[] = {
      {quotient, "0.00", "1.10"},
      {quotient, "2", "1.10"},
      {1000 / 1.18, "#,##0.00", "847.46"},
      {1000 / 1.05, "4", "952.38"},
      {-1000 / 1.05, "#,##0.00 \"\u20AC\";[Red]-#,##0.00 \"\u20AC\"", "-952.38"},
      {quotient, "[$-41C]0.0000", "1.1017"},
      {quotient, "0.000", "1.1020"},
      {quotient, "#,##0", "1"},
      {quotient, "", "1.1016949152542375"},
      {quotient, "0.000000", "1.1016949152542375"},
      {quotient, "0.00E+00", "1.1016949152542375"},
      {0.0675, "0.00", "0.07"},
      {0.0675, "0.00##", "0.0675"},
      {847.45, "", "847.45"},
      {2.125, "0.000", "2.1250"},
  };
  QList<test::StoredRow> rows;
  XlsxRows expected;
  for (const auto& c : cases) {
    // Rows are numbered from 1 with one case in each, so the nth row read belongs to the nth case.
    rows.append({static_cast<int>(rows.size()) + 1, {{c.value, QString::fromUtf8(c.format)}}});
    expected.append({QString::fromUtf8(c.read)});
  }
  const QList<XlsxValueSheet> sheets = readXlsxValues(test::storedWorkbook(rows));
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_EQ(show({sheets[0].rows}), show({expected}));
}

TEST(XlsxReader, SerialDates) {
  // Serial numbers count days, with 45292 for 1 January 2024, and a part of a day such as .75 is
  // ignored. Serials from 20000 to 80000 are taken; 19999 is refused, and so is everything tried
  // above the upper end, even 80000.5. A written date, an empty text and nan give no date either.
  const std::pair<QString, std::optional<QDate>> cases[] = {
      {"45292", QDate(2024, 1, 1)},  {"45292.75", QDate(2024, 1, 1)}, {"20000", QDate(1954, 10, 3)},
      {"80000", QDate(2119, 1, 11)}, {"19999", std::nullopt},         {"80001", std::nullopt},
      {"80000.5", std::nullopt},     {"01.01.2024", std::nullopt},    {"", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const auto& [text, date] : cases) EXPECT_EQ(xlsxSerialDate(text), date) << text.toStdString();
}

}  // namespace vt
