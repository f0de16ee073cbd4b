/*
 * These tests build workbooks in memory with buildXlsx or a streaming XlsxWriter, open the result
 * as a zip and compare its XML parts with literal text. A part normally goes through body, which
 * strips the declaration, and sheetData then narrows a worksheet to its rows. Because whole
 * strings are compared, a change to attribute order, style numbers or shared string numbers shows
 * up here even where a spreadsheet program would read the file the same. The remaining tests parse
 * the parts for well-formedness, check the refusals and their messages, and read workbooks back
 * through readXlsxSheets.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_zip.h"

namespace vt {

namespace {

const QString kDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// The namespace is a std::string so that raw literals can be joined to it with +.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The part's text after the XML declaration, which every part must start
// with; a standard string so that a mismatch prints readably.
std::string body(const QByteArray& xlsx, const QString& path) {
  // A missing part and a missing declaration come back as marker texts, not as exceptions, so the
  // comparison in the calling test fails and prints which of the two happened.
  const std::optional<QByteArray> bytes = ZipArchiveReader(xlsx).read(path);
  if (!bytes) return "<absent>";
  const QString text = QString::fromUtf8(*bytes);
  if (!text.startsWith(kDeclaration)) return "<no declaration> " + text.toStdString();
  return text.mid(kDeclaration.size()).toStdString();
}

// Cuts the rows out of a worksheet, tags included. Without a closing tag the element is taken as
// self-closing and the cut ends after its "/>"; otherwise it ends after the 12 characters of
// "</sheetData>". The worksheet must contain "<sheetData", or substr throws std::out_of_range.
std::string sheetData(const std::string& worksheet) {
  const size_t start = worksheet.find("<sheetData");
  const size_t end = worksheet.find("</sheetData>");
  return end == std::string::npos ? worksheet.substr(start, worksheet.find("/>", start) + 2 - start)
                                  : worksheet.substr(start, end + 12 - start);
}

// Sheets as text, so that a mismatch prints readably: [["a","b"],[]]
std::string show(const QList<XlsxRows>& sheets) {
  QStringList shown;
  for (const XlsxRows& rows : sheets) {
    QStringList shownRows;
    for (const QStringList& row : rows) shownRows.append("[\"" + row.join("\",\"") + "\"]");
    shown.append("[" + shownRows.join(",") + "]");
  }
  return shown.join(" ").toStdString();
}

}  // namespace

// The third member of XlsxSheet is the number of header rows, here 1. Header cells take style 1
// whatever they hold, so the same "Name" and 5 get style 1 in row 1 but styles 0 and 3 in row 2.
TEST(XlsxWriter, TypesAndStylesCellsByValueAndRow) {
  XlsxSheet sheet{"S",
                  {{"Name", 5},
                   {"Name", 5},
                   {5.0, -0.5, 1250.5, 0.125},
                   {QVariant(), "x", QVariant(), 7},
                   {},
                   {QVariant(), "", QString(QChar(2))},
                   {QDate(2024, 1, 5), true, std::nan(""), qlonglong(-9000000000)}},
                  1,
                  {},
                  {}};
  const QByteArray xlsx = buildXlsx({sheet});
  // The number's type matters as well as its value: the double 5.0 in A3 gets the two-decimal
  // style 2, the int 5 in B2 the whole-number style 3. Null cells are left out, so row 4 holds
  // just B4 and D4. Row 6 ends up without cells too, since an empty text, or one whose only
  // character XML cannot carry, writes nothing. Empty rows still get an element, and row numbers
  // stay in step with the input.
  EXPECT_EQ(sheetData(body(xlsx, "xl/worksheets/sheet1.xml")),
            "<sheetData>"
            R"(<row r="1"><c r="A1" t="s" s="1"><v>0</v></c><c r="B1" s="1"><v>5</v></c></row>)"
            R"(<row r="2"><c r="A2" t="s" s="0"><v>0</v></c><c r="B2" s="3"><v>5</v></c></row>)"
            R"(<row r="3"><c r="A3" s="2"><v>5</v></c><c r="B3" s="2"><v>-0.5</v></c>)"
            R"(<c r="C3" s="2"><v>1250.5</v></c><c r="D3" s="4"><v>0.125</v></c></row>)"
            R"(<row r="4"><c r="B4" t="s" s="0"><v>1</v></c><c r="D4" s="3"><v>7</v></c></row>)"
            R"(<row r="5"/><row r="6"/>)"
            R"(<row r="7"><c r="A7" t="s" s="0"><v>2</v></c><c r="B7" t="s" s="0"><v>3</v></c>)"
            R"(<c r="C7" t="s" s="0"><v>4</v></c><c r="D7" s="3"><v>-9000000000</v></c></row>)"
            "</sheetData>");
  // A date, a bool and a NaN have no number form here and are stored as text. Both counts are the
  // number of distinct texts: six cells refer to the table, but "Name" is entered once, which
  // gives 5.
  EXPECT_EQ(body(xlsx, "xl/sharedStrings.xml"),
            R"(<sst xmlns=")" + kMain +
                R"(" count="5" uniqueCount="5">)"
                R"(<si><t xml:space="preserve">Name</t></si><si><t xml:space="preserve">x</t></si>)"
                R"(<si><t xml:space="preserve">2024-01-05</t></si><si><t xml:space="preserve">true</t></si>)"
                R"(<si><t xml:space="preserve">nan</t></si></sst>)");
}

// Numbers keep their full value; the number style shows them with two
// decimals, or with their three or four (a price) when they have them.
TEST(XlsxWriter, WritesNumbersInTheirShortestExactForm) {
  // Each case holds the value, its expected text and its style number. The style depends on the
  // decimals seen after rounding, not on the length of the text: 0.1 + 0.2 is written with 17
  // digits yet keeps style 2, because to four decimals it is 0.3. Near 1e15 doubles lie 0.125
  // apart, so ".2" is enough to identify .25. Negative zero loses its sign.
  const std::tuple<double, std::string, char> cases[] = {
      {5, "5", '2'},
      {-0.5, "-0.5", '2'},
      {0.1332, "0.1332", '4'},
      {0.125, "0.125", '4'},
      {0.1 + 0.2, "0.30000000000000004", '2'},
      {1234567.891, "1234567.891", '4'},
      {1e15 + 0.25, "1000000000000000.2", '2'},
      {-1e-7, "-1e-07", '2'},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308", '2'},
      {-0.0, "0", '2'},
  };
  for (const auto& [value, text, style] : cases) {
    // With no header rows A1 takes the style of its number; a header row would give it style 1 and
    // hide the choice.
    const std::string data =
        sheetData(body(buildXlsx({XlsxSheet{"S", {{value}}, 0, {}, {}}}), "xl/worksheets/sheet1.xml"));
    EXPECT_EQ(data, std::string(R"(<sheetData><row r="1"><c r="A1" s=")") + style + R"("><v>)" + text +
                        "</v></c></row></sheetData>")
        << value;
    // Reads the expected text back, which proves the table itself exact: a text one digit too
    // short would give another double. For -0.0 the check holds because the two zeros compare
    // equal.
    EXPECT_EQ(std::stod(text), value) << text;
  }
}

// The last two members of XlsxSheet are the merged ranges and the widths by column number, counted
// from 1.
TEST(XlsxWriter, WritesWidthsAndMergesOnlyWhenGiven) {
  XlsxSheet plain{"Plain", {{"a"}}, 0, {}, {}};
  XlsxSheet laidOut{"Laid out", {{"a"}}, 0, {"A1:D1", "B2:B3"}, {{3, 12.5}, {1, 13.0}}};
  const QByteArray xlsx = buildXlsx({plain, laidOut, XlsxSheet{"Empty", {}, 0, {}, {}}});
  EXPECT_EQ(body(xlsx, "xl/worksheets/sheet1.xml"),
            R"(<worksheet xmlns=")" + kMain +
                R"("><sheetData><row r="1"><c r="A1" t="s" s="0"><v>0</v></c></row></sheetData></worksheet>)");
  // The widths were given for column 3 before column 1 but are written in ascending order. The
  // position of the elements counts as well: the format wants cols ahead of sheetData and
  // mergeCells after it.
  EXPECT_EQ(
      body(xlsx, "xl/worksheets/sheet2.xml"),
      R"(<worksheet xmlns=")" + kMain +
          R"(">)"
          R"(<cols><col min="1" max="1" width="13.0" customWidth="1"/><col min="3" max="3" width="12.5" customWidth="1"/></cols>)"
          R"(<sheetData><row r="1"><c r="A1" t="s" s="0"><v>0</v></c></row></sheetData>)"
          R"(<mergeCells count="2"><mergeCell ref="A1:D1"/><mergeCell ref="B2:B3"/></mergeCells></worksheet>)");
  // A sheet without rows still has its sheetData element, in the self-closing form.
  EXPECT_EQ(body(xlsx, "xl/worksheets/sheet3.xml"), R"(<worksheet xmlns=")" + kMain + R"("><sheetData/></worksheet>)");
}

TEST(XlsxWriter, SharesStringsAcrossSheetsAndEscapesText) {
  // The escape character 0x1B is not allowed in XML 1.0, not even as a character reference, so it
  // is dropped and the text around it closes up to "end" after a single space.
  const QString awkward = QString("Tom's & <Co> \"q\" ") + QChar(0x1B) + "end";
  // Spreadsheet text uses _xHHHH_ as an escape for a character. Text that already looks like one
  // gets its first underscore escaped as _x005F_, or a reader would turn it into something else.
  // _x41_ has too few digits, _xABCD lacks the closing underscore and _X0041_ has a capital X, so
  // these three stay as they are. A carriage return is written as _x000D_, because an XML parser
  // would otherwise turn it into a line feed.
  const QString underscores = "_x000D_ a_x005F_b _x41_ _xABCD _X0041_ cr\r\n";
  const QByteArray xlsx = buildXlsx(
      {XlsxSheet{"One", {{"a", "b"}}, 0, {}, {}}, XlsxSheet{"Two", {{"b", awkward, "a", underscores}}, 0, {}, {}}});
  EXPECT_EQ(body(xlsx, "xl/sharedStrings.xml"),
            R"(<sst xmlns=")" + kMain +
                R"(" count="4" uniqueCount="4">)"
                R"(<si><t xml:space="preserve">a</t></si><si><t xml:space="preserve">b</t></si>)"
                R"(<si><t xml:space="preserve">Tom's &amp; &lt;Co&gt; &quot;q&quot; end</t></si>)"
                "<si><t xml:space=\"preserve\">_x005F_x000D_ a_x005F_x005F_b _x41_ _xABCD _X0041_ cr_x000D_\n</t></si>"
                "</sst>");
  // Texts are numbered by first use across the whole workbook: sheet One brings a as 0 and b as 1,
  // then the awkward text becomes 2 and the underscores 3. The row b, awkward, a, underscores
  // therefore reads 1, 2, 0, 3.
  EXPECT_EQ(sheetData(body(xlsx, "xl/worksheets/sheet2.xml")),
            R"(<sheetData><row r="1"><c r="A1" t="s" s="0"><v>1</v></c><c r="B1" t="s" s="0"><v>2</v></c>)"
            R"(<c r="C1" t="s" s="0"><v>0</v></c><c r="D1" t="s" s="0"><v>3</v></c></row></sheetData>)");

  // The string table is written even with no text in the workbook, since the relationships and
  // content types name that part regardless.
  const QByteArray numbersOnly = buildXlsx({XlsxSheet{"N", {{1, 2.5}}, 0, {}, {}}});
  EXPECT_EQ(body(numbersOnly, "xl/sharedStrings.xml"), R"(<sst xmlns=")" + kMain + R"(" count="0" uniqueCount="0"/>)");
}

TEST(XlsxWriter, WritesPackagePartsInOrder) {
  // Sheet names are cut to 31 characters, the longest a workbook allows, so these 40 become 31 in
  // workbook.xml.
  const QString longName(40, u'L');
  const QByteArray xlsx = buildXlsx({XlsxSheet{"Tom's & \"Co\"", {}, 0, {}, {}}, XlsxSheet{longName, {}, 0, {}, {}}});
  // What can be written before the sheets leads, so that [Content_Types].xml
  // comes first, where file-type checks look.
  EXPECT_EQ(ZipArchiveReader(xlsx).names(),
            QStringList({"[Content_Types].xml", "_rels/.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml",
                         "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                         "xl/_rels/workbook.xml.rels"}));

  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // Each r:id must match an Id in workbook.xml.rels, which is how a reader gets from a sheet's
  // name to its part.
  EXPECT_EQ(body(xlsx, "xl/workbook.xml"), R"(<workbook xmlns=")" + kMain + R"(" xmlns:r=")" + rel +
                                               R"("><sheets>)"
                                               R"(<sheet name="Tom's &amp; &quot;Co&quot;" sheetId="1" r:id="rId1"/>)"
                                               R"(<sheet name=")" +
                                               std::string(31, 'L') +
                                               R"(" sheetId="2" r:id="rId2"/></sheets></workbook>)");

  const std::string package = "http://schemas.openxmlformats.org/package/2006/relationships";
  // Sheets take the ids from rId1 upwards, and styles and shared strings follow with the next two,
  // so with two sheets they are rId3 and rId4.
  EXPECT_EQ(body(xlsx, "xl/_rels/workbook.xml.rels"),
            R"(<Relationships xmlns=")" + package +
                R"(">)"
                R"(<Relationship Id="rId1" Type=")" +
                rel +
                R"(/worksheet" Target="worksheets/sheet1.xml"/>)"
                R"(<Relationship Id="rId2" Type=")" +
                rel +
                R"(/worksheet" Target="worksheets/sheet2.xml"/>)"
                R"(<Relationship Id="rId3" Type=")" +
                rel +
                R"(/styles" Target="styles.xml"/>)"
                R"(<Relationship Id="rId4" Type=")" +
                rel + R"(/sharedStrings" Target="sharedStrings.xml"/></Relationships>)");
  EXPECT_EQ(body(xlsx, "_rels/.rels"), R"(<Relationships xmlns=")" + package + R"("><Relationship Id="rId1" Type=")" +
                                           rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)");

  const std::string ct = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
  // Worksheets are the default type for the xml extension and need no Override of their own. That
  // keeps this part independent of the number of sheets, which is not yet known when it is written
  // first.
  EXPECT_EQ(body(xlsx, "[Content_Types].xml"),
            R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
            R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
            R"(<Default Extension="xml" ContentType=")" +
                ct +
                R"(worksheet+xml"/>)"
                R"(<Override PartName="/xl/workbook.xml" ContentType=")" +
                ct +
                R"(sheet.main+xml"/>)"
                R"(<Override PartName="/xl/styles.xml" ContentType=")" +
                ct +
                R"(styles+xml"/>)"
                R"(<Override PartName="/xl/sharedStrings.xml" ContentType=")" +
                ct + R"(sharedStrings+xml"/></Types>)");

  // The s attribute of a cell is a position in cellXfs, so the order of these five entries is what
  // gives styles 0 to 4 their meaning in the other tests. Inserting one in the middle would
  // restyle cells.
  const std::string styles = body(xlsx, "xl/styles.xml");
  EXPECT_NE(
      styles.find(R"(<cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
                  R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1">)"
                  R"(<alignment horizontal="center" vertical="center" wrapText="1"/></xf>)"
                  R"(<xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
                  R"(<xf numFmtId="1" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
                  R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"),
      std::string::npos)
      << styles;
  EXPECT_NE(styles.find(R"(<font><b/><sz val="11"/><name val="Calibri"/></font>)"), std::string::npos) << styles;
}

TEST(XlsxWriter, EveryPartIsWellFormedWhateverTheText) {
  // The text covers the characters 0 to 0x3F, which include the control characters, quotes,
  // ampersand and angle brackets, then half a surrogate pair and 0xFFFF, neither of which XML
  // allows. It serves both as a sheet name, which lands in an attribute, and as cell text.
  QString hostile;
  for (char16_t c = 0; c < 0x40; ++c) hostile.append(QChar(c));
  hostile += QChar(0xD800);
  hostile += QChar(0xFFFF);
  const QByteArray xlsx = buildXlsx(
      {XlsxSheet{hostile, {{hostile, 1.5}}, 1, {}, {{1, 20.0}}}, XlsxSheet{hostile, {{hostile + "2"}}, 0, {}, {}}});
  const ZipArchiveReader zip(xlsx);
  for (const QString& name : zip.names()) {
    // atEnd() also turns true after a parse error, so the loop ends on a broken part and
    // hasError() tells the two apart.
    QXmlStreamReader xml(*zip.read(name));
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << name.toStdString() << ": " << xml.errorString().toStdString();
  }
}

TEST(XlsxWriter, RefusesWhatAWorkbookCannotHold) {
  // Builds rows of null cells, so that just the shape of the sheet can be at fault in the size
  // cases.
  const auto rows = [](qsizetype count, qsizetype width) { return QList<QVariantList>(count, QVariantList(width)); };
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  // The message is a fragment that must occur in the error text. The sizes lie one past the
  // limits: 1048577 rows, 16385 columns where XFD is column 16384, and 32768 characters. In the
  // overlap case A1:D1 and C1:C2 share the cell C1.
  const struct {
    const char* what;
    QList<XlsxSheet> sheets;
    const char* message;
  } cases[] = {
      {"no sheet", {}, "A workbook needs at least one sheet"},
      {"too many rows", {{"Big", rows(1048577, 0), 0, {}, {}}}, "Sheet \"Big\": more than 1048576 rows"},
      {"too wide", {{"S", rows(2, 16385), 0, {}, {}}}, "Sheet \"S\": row 1 has 16385 cells"},
      {"text too long", {{"S", {{"a", QString(32768, u'x')}}, 0, {}, {}}}, "Sheet \"S\": cell B1 holds 32768"},
      {"long text of another type", {{"S", {{QByteArray(40000, 'x')}}, 0, {}, {}}}, "Sheet \"S\": cell A1 holds 40000"},
      {"zero width", {{"S", {}, 0, {}, {{2, 0.0}}}}, "Sheet \"S\": column B has the width 0"},
      {"negative width", {{"S", {}, 0, {}, {{1, -3.0}}}}, "Sheet \"S\": column A has the width -3"},
      {"NaN width", {{"S", {}, 0, {}, {{1, nan}}}}, "Sheet \"S\": column A has the width nan"},
      {"infinite width", {{"S", {}, 0, {}, {{1, inf}}}}, "Sheet \"S\": column A has the width inf"},
      {"too wide a column", {{"S", {}, 0, {}, {{1, 256.0}}}}, "Sheet \"S\": column A has the width 256"},
      {"width of no column", {{"S", {}, 0, {}, {{0, 10.0}}}}, "Sheet \"S\": a width is given for column 0"},
      {"one cell", {{"S", {}, 0, {"A1"}, {}}}, "Sheet \"S\": \"A1\" is no range"},
      {"single-cell range", {{"S", {}, 0, {"B2:B2"}, {}}}, "Sheet \"S\": the range B2:B2 merges a single cell"},
      {"reversed range", {{"S", {}, 0, {"C3:A1"}, {}}}, "Sheet \"S\": the range C3:A1 does not go"},
      {"row 0", {{"S", {}, 0, {"A0:B1"}, {}}}, "is no range"},
      {"beyond XFD", {{"S", {}, 0, {"XFD1:XFE1"}, {}}}, "is no range"},
      {"lower case", {{"S", {}, 0, {"a1:b2"}, {}}}, "is no range"},
      {"overlap", {{"S", {}, 0, {"A1:D1", "B2:C3", "C1:C2"}, {}}}, "the merged ranges A1:D1 and C1:C2 overlap"},
  };
  for (const auto& c : cases) {
    try {
      buildXlsx(c.sheets);
      // Reached only when buildXlsx returns normally; it records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const XlsxWriteError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
    }
  }

  // At the limits themselves nothing is refused.
  const QByteArray xlsx = buildXlsx(
      {{"S", {QVariantList(16384, 1), {QString(32767, u'x')}}, 0, {"A1:XFD1", "A2:A1048576"}, {{16384, 255.0}}}});
  // Both merged ranges reach an edge of the sheet, yet do not overlap, because the second starts
  // in row 2.
  const QList<XlsxRows> read = readXlsxSheets(xlsx);
  EXPECT_EQ(read[0][0].size(), 16384);
  EXPECT_EQ(read[0][1][0].size(), 32767);
}

TEST(XlsxWriter, WritesRowsAsTheyCome) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A budget that holds the first three texts only (two bytes a character
  // and 80 an entry): later new texts are written in their cells.
  XlsxWriter writer(buffer, 260);
  // The budget is used up exactly: "Nr" costs 2 * 2 + 80 = 84, "Emri" and "Arta" 88 each, together
  // 260. Rows given to beginSheet are written first, and those from addRow follow below them.
  writer.beginSheet({"One", {{"Nr", "Emri"}}, 1, {"A1:B1"}, {{2, 30.0}}});
  writer.addRow({1, "Arta"});
  writer.addRow({2, "Besa & _x000D_"});
  writer.beginSheet({"Two", {}, 0, {}, {}});
  // "Arta" and "Nr" are already in the table and are still referred to by number, as 2 and 0. The
  // third text is new and no longer fits.
  writer.addRow({"Arta", "Nr", "Dri\rta"});
  // The archive is complete only after finish(), so the bytes are not read before it.
  writer.finish();
  // The reader returns numbers as text and undoes the escapes, so "_x000D_" and the carriage
  // return come back as they went in, whether shared or inline.
  EXPECT_EQ(show(readXlsxSheets(bytes)),
            show({{{"Nr", "Emri"}, {"1", "Arta"}, {"2", "Besa & _x000D_"}}, {{"Arta", "Nr", "Dri\rta"}}}));
  EXPECT_EQ(sheetData(body(bytes, "xl/worksheets/sheet2.xml")),
            R"(<sheetData><row r="1"><c r="A1" t="s" s="0"><v>2</v></c><c r="B1" t="s" s="0"><v>0</v></c>)"
            R"(<c r="C1" t="inlineStr" s="0"><is><t xml:space="preserve">Dri_x000D_ta</t></is></c></row></sheetData>)");

  // A refused row stops the writer; so does a workbook without sheets.
  QBuffer other;
  other.open(QIODevice::WriteOnly);
  XlsxWriter refusing(other);
  refusing.beginSheet({"S", {}, 0, {}, {}});
  EXPECT_THROW(refusing.addRow(QVariantList(16385)), XlsxWriteError);
  // This row would be fine by itself; it is refused because the writer has already failed, and
  // finish() throws for the same reason.
  EXPECT_THROW(refusing.addRow({1}), XlsxWriteError);
  EXPECT_THROW(refusing.finish(), XlsxWriteError);
  QBuffer none;
  none.open(QIODevice::WriteOnly);
  EXPECT_THROW(XlsxWriter(none).finish(), XlsxWriteError);
}

}  // namespace vt
