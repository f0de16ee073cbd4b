// The declaration workbook, the profit and loss analysis workbook and the
// six-sheet financial statements workbook, read by
// two other programs: openpyxl (sheet names, widths, value types and number
// formats) and LibreOffice (opened and saved again, every cell keeps its
// value). Needs soffice and python3 with openpyxl, like the other external
// tests (scripts/setup installs both).

#include <cmath>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include "features/declarations/domain/declaration_workbook.h"
#include "features/reports/presentation/analysis_workbook.h"
#include "features/reports/presentation/statements_workbook.h"
#include "office_round_trip.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/utils/xlsx.h"

namespace vt {
namespace {

// Every cell of every sheet as openpyxl reads it: its value, the value's
// Python type and its number format; and the sheet's column widths.
constexpr const char* kReader = R"(
import json, sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        rows.append([{"value": c.value, "type": type(c.value).__name__, "format": c.number_format,
                      "bold": bool(c.font and c.font.b)} for c in row])
    widths = {k: d.width for k, d in sheet.column_dimensions.items()}
    out.append({"name": sheet.title, "rows": rows, "widths": widths, "merged": len(sheet.merged_cells.ranges)})
print(json.dumps(out))
)";

QString shown(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
    return QString::number(value.toDouble(), 'g', 15);
  return value.toString();
}

XlsxRows expected(const XlsxSheet& sheet) {
  XlsxRows rows;
  for (const QVariantList& row : sheet.rows) {
    QStringList cells;
    for (const QVariant& cell : row) cells << shown(cell);
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    rows << cells;
  }
  return rows;
}

XlsxRows trimmed(XlsxRows rows) {
  for (QStringList& row : rows)
    while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
  while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  return rows;
}

class StatementWorkbooksOffice : public OfficeRoundTrip {
 protected:
  void SetUp() override {
    OfficeRoundTrip::SetUp();
    if (HasFatalFailure()) return;
    // The system's Python, where the distribution's openpyxl is installed.
    python_ = QFileInfo::exists("/usr/bin/python3") ? QString("/usr/bin/python3")
                                                    : QStandardPaths::findExecutable("python3");
    ASSERT_FALSE(python_.isEmpty()) << "python3 not found: run scripts/setup";
  }

  // The workbook's sheets as openpyxl reads them.
  QJsonArray openpyxl(const QString& path) {
    QProcess python;
    python.start(python_, {"-c", kReader, path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
  }

  QString python_;
};

TEST_F(StatementWorkbooksOffice, TheDeclarationWorkbookIsOneSheetOfNumbersWithTwoDecimals) {
  const Declaration declaration{.id = "d",
                                .companyId = "a",
                                .companyName = "Çelësi & \"Bashkë\" SH.P.K.",
                                .type = DeclarationType::tv,
                                .period = "2025-03",
                                .boxes = {{"Shitjet e tatueshme 18 %", 1000},
                                          {"TVSH e llogaritur 18 %", 180.004},
                                          {"Numri i faturave", 12},
                                          {"Norma (9 %)", 9},
                                          {"TVSH për pagesë", -25.5}},
                                .total = 0};
  const XlsxSheet sheet = declarationSheet(declaration);
  const QString path = write(declarationFileName(declaration), buildXlsx({sheet}));

  const QJsonArray sheets = openpyxl(path);
  ASSERT_EQ(sheets.size(), 1);
  const QJsonObject read = sheets[0].toObject();
  EXPECT_EQ(read["name"].toString(), "TV");
  EXPECT_EQ(read["merged"].toInt(), 0);
  EXPECT_DOUBLE_EQ(read["widths"].toObject()["A"].toDouble(), 44);
  EXPECT_DOUBLE_EQ(read["widths"].toObject()["B"].toDouble(), 16);
  const QJsonArray rows = read["rows"].toArray();
  ASSERT_EQ(rows.size(), 1 + declaration.boxes.size() + 1) << "title, the boxes, the total";
  const QJsonObject title = rows[0].toArray()[0].toObject();
  EXPECT_EQ(title["value"].toString(), "TV · Çelësi & \"Bashkë\" SH.P.K. · 2025-03");
  EXPECT_TRUE(title["bold"].toBool());
  for (qsizetype r = 1; r < rows.size(); ++r) {
    const QJsonArray cells = rows[r].toArray();
    const QJsonObject label = cells[0].toObject();
    const QJsonObject amount = cells[1].toObject();
    const double stored = r <= declaration.boxes.size() ? declaration.boxes[r - 1].second : declaration.total;
    EXPECT_EQ(label["type"].toString(), "str") << r;
    EXPECT_FALSE(label["bold"].toBool()) << r;
    EXPECT_TRUE(amount["type"].toString() == "float" || amount["type"].toString() == "int") << r;
    EXPECT_DOUBLE_EQ(amount["value"].toDouble(), stored) << r;
    // Two decimals, and the finer ones of a figure that has them, so that the
    // sheet shows what it holds.
    const bool wholeCents = std::abs(stored * 100 - std::round(stored * 100)) < 1e-9;
    EXPECT_EQ(amount["format"].toString(), wholeCents ? "0.00" : "0.00##") << r;
  }
  EXPECT_EQ(rows.last().toArray()[0].toObject()["value"].toString(), "Totali për pagesë");

  const QList<XlsxRows> back = roundTrip(path);
  ASSERT_EQ(back.size(), 1);
  EXPECT_EQ(trimmed(back[0]), expected(sheet));
}

TEST_F(StatementWorkbooksOffice, TheAnalysisWorkbookKeepsTheYearWholeAndTheAmounts) {
  const QList<AnalysisRow> rows{{"a", "Arbëria Trade SH.P.K.", 125000.5, 40000.25, -1234.56},
                                {"b", "Klinika Dardania", 1000, 1000, 900}};
  const AppL10nSq sq;
  const XlsxSheet sheet = analysisSheet(rows, 2025, sq);
  const QString path = write("Analiza-fitim-humbje-2025", buildXlsx({sheet}));

  const QJsonArray sheets = openpyxl(path);
  ASSERT_EQ(sheets.size(), 1);
  const QJsonObject read = sheets[0].toObject();
  EXPECT_EQ(read["name"].toString(), "Analiza");
  EXPECT_EQ(read["merged"].toInt(), 0);
  const QJsonObject widths = read["widths"].toObject();
  for (const auto& [column, width] : {std::pair{"A", 40.0}, {"B", 8.0}, {"C", 16.0}, {"D", 16.0}, {"E", 16.0}})
    EXPECT_DOUBLE_EQ(widths[column].toDouble(), width) << column;
  const QJsonArray cells = read["rows"].toArray();
  ASSERT_EQ(cells.size(), 3);
  const QJsonArray header = cells[0].toArray();
  ASSERT_EQ(header.size(), 5);
  for (const QJsonValue& title : header) EXPECT_TRUE(title.toObject()["bold"].toBool());
  EXPECT_EQ(header[0].toObject()["value"].toString(), "Klienti");
  for (qsizetype r = 1; r < cells.size(); ++r) {
    const QJsonArray row = cells[r].toArray();
    const AnalysisRow& expectedRow = rows[r - 1];
    EXPECT_EQ(row[0].toObject()["value"].toString(), expectedRow.name);
    EXPECT_EQ(row[1].toObject()["type"].toString(), "int") << r;
    EXPECT_EQ(row[1].toObject()["value"].toInt(), 2025) << r;
    const double amounts[] = {expectedRow.revenue, expectedRow.grossProfit, expectedRow.netProfit};
    for (int c = 0; c < 3; ++c) {
      const QJsonObject amount = row[c + 2].toObject();
      EXPECT_TRUE(amount["type"].toString() == "float" || amount["type"].toString() == "int") << r << c;
      EXPECT_DOUBLE_EQ(amount["value"].toDouble(), amounts[c]) << r << c;
      EXPECT_EQ(amount["format"].toString(), "0.00") << r << c;
    }
  }

  const QList<XlsxRows> back = roundTrip(path);
  ASSERT_EQ(back.size(), 1);
  EXPECT_EQ(trimmed(back[0]), expected(sheet));
}

TEST_F(StatementWorkbooksOffice, TheStatementsWorkbookIsSixSheetsInOrderWithBothAmountColumns) {
  const auto move = [](QDate date, const char* debit, const char* credit, double amount) {
    return JournalEntry{.companyId = "c",
                        .date = date,
                        .lines = {JournalLine{debit, amount, 0, {}, {}}, JournalLine{credit, 0, amount, {}, {}}}};
  };
  const AppL10nEn l10n;
  const Period year = Period::ofYear(2024);
  // Rent of 25 the year before and none now; a sale, a loan and a wage now.
  const Balances balances({move({2023, 6, 1}, "5300", "1000", 25), move({2024, 2, 1}, "1000", "2400", 150),
                           move({2024, 3, 1}, "1100", "7000", 1234.56), move({2024, 4, 1}, "5100", "1000", 400)});
  const QList<XlsxSheet> sheets =
      statementsWorkbook(l10n, balances, FinancialStatements::all(balances, year), "Example", year);
  const QString path = write(statementsWorkbookName(year), buildXlsx(sheets));

  const QJsonArray read = openpyxl(path);
  ASSERT_EQ(read.size(), 6);
  QStringList names;
  for (const QJsonValue& sheet : read) names << sheet.toObject()["name"].toString();
  EXPECT_EQ(names, (QStringList{"PASH", "Bilanci", "Rrjedha e parase", "Ekuiteti", "Bilanci vertetues", "CD"}));
  const QList<int> headerRows{1, 1, 1, 1, 2, 1};
  for (int s = 0; s < 6; ++s) {
    const QJsonArray rows = read[s].toObject()["rows"].toArray();
    ASSERT_GT(rows.size(), headerRows[s]) << s;
    for (int r = 0; r <= headerRows[s]; ++r)
      EXPECT_EQ(rows[r].toArray()[0].toObject()["bold"].toBool(), r < headerRows[s]) << s << " row " << r;
  }
  for (int s = 0; s < 4; ++s) {
    const QJsonObject widths = read[s].toObject()["widths"].toObject();
    for (const auto& [column, width] : {std::pair{"A", 52.0}, {"B", 16.0}, {"C", 16.0}})
      EXPECT_DOUBLE_EQ(widths[column].toDouble(), width) << s << column;
  }

  // The income statement: a detail indented by four blanks with both amounts
  // as numbers of two decimals, 0 included.
  bool rent = false;
  for (const QJsonValue& row : read[0].toObject()["rows"].toArray()) {
    const QJsonArray cells = row.toArray();
    if (cells[0].toObject()["value"].toString() != "    Rent") continue;
    rent = true;
    for (const auto& [cell, value] : {std::pair{1, 0.0}, {2, 25.0}}) {
      const QJsonObject amount = cells[cell].toObject();
      EXPECT_TRUE(amount["type"].toString() == "float" || amount["type"].toString() == "int") << cell;
      EXPECT_DOUBLE_EQ(amount["value"].toDouble(), value) << cell;
      EXPECT_EQ(amount["format"].toString(), "0.00") << cell;
    }
  }
  EXPECT_TRUE(rent);

  // Saved again by LibreOffice, every cell keeps its value (our reader trims
  // cell texts, so the indents are read above, through openpyxl).
  const QList<XlsxRows> back = roundTrip(path);
  ASSERT_EQ(back.size(), 6);
  for (int s = 0; s < 6; ++s) {
    XlsxRows written = expected(sheets[s]);
    for (QStringList& row : written)
      for (QString& cell : row) cell = cell.trimmed();
    EXPECT_EQ(trimmed(back[s]), written) << names[s].toStdString();
  }
}

}  // namespace
}  // namespace vt
