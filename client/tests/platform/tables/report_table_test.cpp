/*
 * Checks the three ways a report table leaves the program: as CSV bytes, as a workbook sheet and
 * as text shown in a view. The CSV tests cover quoting and the apostrophe that keeps text from
 * running as a formula, then read the output back with the importer to show that the two agree.
 * The sheet and view tests show how a value's type and its column's kind together decide its form.
 */
#include "platform/tables/report_table.h"

#include <gtest/gtest.h>

#include "platform/tables/imported_table.h"
#include "platform/tables/report_table_model.h"

namespace vt {
namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// The second column has a width and the first has none, which the sheet test relies on; tests add
// totals and a subtitle themselves.
ReportTable sample() {
  return {.title = "Shitjet",
          .subtitle = {},
          .columns = {{"Data", ColumnKind::date, {}}, {"Shuma", ColumnKind::money, 38}},
          .rows = {{QDate(2024, 3, 5), 1250.5}},
          .totals = std::nullopt};
}

TEST(ReportTableCsv, WritesLabelsRowsAndTotalsBehindAByteOrderMark) {
  ReportTable table = sample();
  EXPECT_EQ(table.toCsv(), kBom + "Data;Shuma\r\n05.03.2024;1250,50");
  // A null value becomes an empty cell, and an integer in a money column gets no decimals, unlike
  // the double 2500.0 in the totals, written as 2500,00.
  table.rows.append({QVariant(), qlonglong(1250)});
  table.totals = QVariantList{"Gjithsej", 2500.0};
  EXPECT_EQ(table.toCsv(), kBom + "Data;Shuma\r\n05.03.2024;1250,50\r\n;1250\r\nGjithsej;2500,00");
}

TEST(ReportTableCsv, QuotesAndDefusesCells) {
  const QList<std::pair<QVariant, QString>> cases{
      {"a;b", "\"a;b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"\r", "\"'\r\""},
      // Every line a cell begins is defused, and line breaks are quoted.
      {"x\r=2+2", "\"x\r'=2+2\""},
      {"a\n+1\r\n-2;@b", "\"a\n'+1\r\n'-2;@b\""},
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"+381 44", "'+381 44"},
      {"-2+3", "'-2+3"},
      {"@cmd", "'@cmd"},
      {"\t=1", "'\t=1"},
      {"=\"x\";y", "\"'=\"\"x\"\";y\""},
      {"Drini -2", "Drini -2"},
      // Numbers stay numbers.
      {-5, "-5"},
      {-1250.5, "-1250,50"},
  };
  // The column is text throughout, so the value's own type decides: the number -5 stays bare while
  // the string "-2+3" gets an apostrophe.
  for (const auto& [value, line] : cases) {
    const ReportTable table{.title = {}, .subtitle = {}, .columns = {{"A", ColumnKind::text, {}}}, .rows = {{value}},
                            .totals = std::nullopt};
    EXPECT_EQ(table.toCsv(), kBom + "A\r\n" + line.toUtf8()) << value.toString().toStdString();
  }
}

TEST(ReportTableCsv, ReadsBackAsTheRowsWrittenWithoutAFormulaLine) {
  const QStringList texts{"x\r=2+2", "+383 44 123 456", "12\" ekran", "a;b\n@c", "\t-1"};
  ReportTable table{.title = {}, .subtitle = {}, .columns = {{"A", ColumnKind::text, {}}, {"B", ColumnKind::money, {}}},
                    .rows = {}, .totals = std::nullopt};
  for (const QString& text : texts) table.rows.append({text, -2.5});
  const QByteArray csv = table.toCsv();
  // Split at lone carriage returns too, since a program may end a row there: "x\r=2+2" would
  // otherwise hide a line starting with "=" inside a cell.
  for (const QByteArray& line : csv.split('\n'))
    for (const QByteArray& piece : line.split('\r')) EXPECT_FALSE(piece.startsWith('=')) << piece.toStdString();
  QList<QStringList> expected{{"A", "B"}};
  for (const QString& text : texts) expected.append({text, "-2,50"});
  EXPECT_EQ(readCsvRows(csv), expected);
}

TEST(ReportTableSheet, PutsTitleSubtitleAndLabelsInTheHeaderRows) {
  ReportTable table = sample();
  table.rows.append({QDate(2024, 3, 6), qlonglong(1250)});
  XlsxSheet sheet = table.toSheet();
  EXPECT_EQ(sheet.name, "Raporti");
  EXPECT_EQ(sheet.rows, (QList<QVariantList>{{"Shitjet"}, {}, {"Data", "Shuma"}, {"05.03.2024", 1250.5},
                                             {"06.03.2024", qlonglong(1250)}}));
  EXPECT_EQ(sheet.headerRows, 3);
  EXPECT_TRUE(sheet.merges.isEmpty());
  // Keys count columns from 1; the column without a width of its own gets 24.
  EXPECT_EQ(sheet.colWidths, (QMap<int, double>{{1, 24}, {2, 38}}));

  table.subtitle = "Drini Market, mars 2024";
  table.totals = QVariantList{"Gjithsej", 2500.5};
  sheet = table.toSheet();
  // The subtitle takes the row that was empty before, and the header grows from 3 rows to 4.
  EXPECT_EQ(sheet.rows[1], QVariantList{"Drini Market, mars 2024"});
  EXPECT_EQ(sheet.rows.last(), (QVariantList{"Gjithsej", 2500.5}));
  EXPECT_EQ(sheet.headerRows, 4);
}

TEST(ReportTableModel, ShowsCellsByColumnKind) {
  // Only doubles are grouped and given a currency sign here: the integer 1250 stays plain even as
  // money, and a whole double in a number column drops its decimals.
  const QList<std::tuple<QVariant, ColumnKind, QString>> cases{
      {1250.5, ColumnKind::money, "1.250,50\u00A0€"},
      {1250.5, ColumnKind::number, "1.250,50"},
      {1250.0, ColumnKind::number, "1.250"},
      {qlonglong(1250), ColumnKind::money, "1250"},
      {QDate(2024, 3, 5), ColumnKind::date, "05.03.2024"},
      {QVariant(), ColumnKind::text, ""},
  };
  for (const auto& [value, kind, text] : cases) EXPECT_EQ(reportCellText(value, kind), text) << text.toStdString();
  // The mask leaves out the vertical flags, so only the horizontal side is compared.
  EXPECT_EQ(alignmentOf(ColumnKind::money) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(alignmentOf(ColumnKind::date) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

}  // namespace
}  // namespace vt
