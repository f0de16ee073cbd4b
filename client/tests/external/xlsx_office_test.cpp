// Opens workbooks written by buildXlsx in LibreOffice and reads workbooks
// that LibreOffice wrote. Needs soffice (package libreoffice-calc-nogui);
// `scripts/test -LE external` leaves these tests out.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <iostream>

#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"
#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_zip.h"

namespace vt {

namespace {

// Rows as one line each, trailing empty cells dropped, so that a mismatch
// prints readably and LibreOffice's padding to the used range compares equal.
std::string show(const QList<QStringList>& rows) {
  QStringList lines;
  for (QStringList row : rows) {
    while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
    lines.append("[" + row.join("|") + "]");
  }
  return lines.join("\n").toStdString();
}

// RFC 4180 fields: quoted when they hold a comma, quote or line break.
QList<QStringList> parseCsv(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u',') {
      row.append(field);
      field.clear();
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      row.append(field);
      rows.append(row);
      row.clear();
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.isEmpty() || !row.isEmpty()) {
    row.append(field);
    rows.append(row);
  }
  return rows;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class XlsxOffice : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    soffice_ = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice_.isEmpty())
        << "soffice not found: run scripts/setup, or leave these tests out with -LE external";
    QDir(folder_.path()).mkpath("home");
  }

  QString path(const QString& name) const { return folder_.filePath(name); }

  void writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // Runs one conversion with a private home and profile, so that it works
  // as root and beside other runs; the results land in the folder `out`.
  // The first start on a machine builds the profile and now and then aborts
  // while doing so: a crashed start is logged and tried once more with a new
  // profile.
  void convert(const QStringList& options, const QString& input, const QString& out) const {
    for (int attempt = 1;; ++attempt) {
      const QString profile = path("profile-" + QString::number(attempt));
      QProcess office;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert("HOME", path("home"));
      environment.insert("LC_ALL", "C.UTF-8");  // decimal point in shown numbers
      office.setProcessEnvironment(environment);
      office.setProcessChannelMode(QProcess::MergedChannels);
      office.start(soffice_, QStringList{"--headless", "--norestore", "--nolockcheck",
                                         "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString()} +
                                 options + QStringList{"--outdir", path(out), path(input)});
      ASSERT_TRUE(office.waitForFinished(300000)) << "soffice did not finish";
      const QString output = QString::fromLocal8Bit(office.readAll());
      const bool crashed = office.exitStatus() == QProcess::CrashExit || office.exitCode() >= 128;
      if (crashed && attempt == 1) {
        std::cerr << "soffice crashed (exit " << office.exitCode() << "); trying again:\n"
                  << output.toStdString() << "\n";
        continue;
      }
      ASSERT_EQ(office.exitCode(), 0) << output.toStdString();
      return;
    }
  }

  QTemporaryDir folder_;
  QString soffice_;
};

const QString kLongName = "Librat e blerjeve dhe shitjeve (TVSH) 24";  // 40 characters

QList<XlsxSheet> sampleWorkbook() {
  XlsxSheet sales{"Shitjet",
                  {{"Shitjet e muajit", QVariant(), QVariant()},
                   {"Nr", "Partneri", "Shuma"},
                   {1, "Arta sh.p.k.", 1250.5},
                   {2, QString("Zile") + QChar(7) + " & \"Co\"", -0.125},
                   {5, "_x000D_ a_x005F_b", 0.1332},
                   {3, QVariant(), 7.0},
                   {4, "Çelësi – ш €", 0.0}},
                  2,
                  {"A1:C1"},
                  {{1, 8.0}, {2, 30.0}}};
  XlsxSheet books{kLongName, {{"Arta sh.p.k.", 42}, {"Tom's", QDate(2024, 3, 1)}}, 0, {}, {}};
  XlsxSheet quoted{"'Kuota'", {{"q"}}, 0, {}, {}};
  XlsxSheet history{"History", {{"h"}}, 0, {}, {}};
  return {sales, books, quoted, history};
}

}  // namespace

TEST_F(XlsxOffice, OpensOurWorkbookWithTheSameCellValues) {
  ASSERT_EQ(kLongName.size(), 40);
  writeFile("ours.xlsx", buildXlsx(sampleWorkbook()));
  const QString cutName = kLongName.left(31);

  // Every sheet to its own CSV file, numbers as shown: two decimals, or the
  // three or four a figure holds, whole numbers without.
  convert({"--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"}, "ours.xlsx",
          "csv");
  EXPECT_EQ(show(parseCsv(QString::fromUtf8(readFile(path("csv/ours-Shitjet.csv"))))),
            show({{"Shitjet e muajit"},
                  {"Nr", "Partneri", "Shuma"},
                  {"1", "Arta sh.p.k.", "1250.50"},
                  {"2", "Zile & \"Co\"", "-0.125"},
                  {"5", "_x000D_ a_x005F_b", "0.1332"},
                  {"3", "", "7.00"},
                  {"4", "Çelësi – ш €", "0.00"}}));
  EXPECT_EQ(show(parseCsv(QString::fromUtf8(readFile(path("csv/ours-" + cutName + ".csv"))))),
            show({{"Arta sh.p.k.", "42"}, {"Tom's", "2024-03-01"}}))
      << "files written: " << QDir(path("csv")).entryList(QDir::Files).join(", ").toStdString();
  // Sheets whose names the program would drop or keep for itself are there
  // under their cleaned names.
  EXPECT_EQ(show(parseCsv(QString::fromUtf8(readFile(path("csv/ours-_Kuota_.csv"))))), show({{"q"}}));
  EXPECT_EQ(show(parseCsv(QString::fromUtf8(readFile(path("csv/ours-History (2).csv"))))), show({{"h"}}));

  // Saved again by LibreOffice: merged range, widths and names survive, and
  // our reader reads its workbook (numbers as LibreOffice stores them).
  convert({"--convert-to", "xlsx"}, "ours.xlsx", "saved");
  const QByteArray saved = readFile(path("saved/ours.xlsx"));
  ASSERT_FALSE(saved.isEmpty());
  const QList<XlsxRows> sheets = readXlsxSheets(saved);
  ASSERT_EQ(sheets.size(), 4);
  EXPECT_EQ(show(sheets[0]), show({{"Shitjet e muajit"},
                                   {"Nr", "Partneri", "Shuma"},
                                   {"1", "Arta sh.p.k.", "1250.5"},
                                   {"2", "Zile & \"Co\"", "-0.125"},
                                   {"5", "_x000D_ a_x005F_b", "0.1332"},
                                   {"3", "", "7"},
                                   {"4", "Çelësi – ш €", "0"}}));
  EXPECT_EQ(show(sheets[1]), show({{"Arta sh.p.k.", "42"}, {"Tom's", "2024-03-01"}}));

  const ZipArchiveReader archive(saved);
  const QString workbook = QString::fromUtf8(archive.read("xl/workbook.xml").value_or(""));
  EXPECT_TRUE(workbook.contains("name=\"Shitjet\"")) << workbook.toStdString();
  EXPECT_TRUE(workbook.contains("name=\"" + cutName + "\"")) << workbook.toStdString();
  EXPECT_TRUE(workbook.contains("name=\"_Kuota_\"")) << workbook.toStdString();

  QXmlStreamReader sheet(archive.read("xl/worksheets/sheet1.xml").value_or(""));
  QStringList merges;
  QMap<int, double> widths;
  while (!sheet.atEnd()) {
    if (sheet.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes attributes = sheet.attributes();
    if (sheet.name() == u"mergeCell") merges.append(attributes.value("ref").toString());
    if (sheet.name() == u"col" && attributes.value("min") == attributes.value("max")) {
      widths.insert(attributes.value("min").toInt(), attributes.value("width").toDouble());
    }
  }
  EXPECT_EQ(merges, QStringList{"A1:C1"});
  EXPECT_NEAR(widths.value(1), 8.0, 0.5);
  EXPECT_NEAR(widths.value(2), 30.0, 0.5);
}

TEST_F(XlsxOffice, OpensAWorkbookWrittenRowByRowWithTextsInTheirCells) {
  QFile file(path("streamed.xlsx"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  XlsxWriter writer(file, 0);  // no shared strings at all
  writer.beginSheet({"Rreshta", {{"Nr", "Emri"}}, 1, {}, {}});
  writer.addRow({1, QString("Arta\rsh.p.k.")});
  writer.addRow({2, "_x0041_"});
  writer.finish();
  file.close();
  convert({"--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"},
          "streamed.xlsx", "csv");
  // A carriage return inside a field ends no line of the CSV file.
  EXPECT_EQ(show(parseCsv(QString::fromUtf8(readFile(path("csv/streamed-Rreshta.csv"))))),
            show({{"Nr", "Emri"}, {"1", "Arta\rsh.p.k."}, {"2", "_x0041_"}}));
}

TEST_F(XlsxOffice, ReadsAWorkbookTheSpreadsheetProgramWrote) {
  writeFile("table.csv",
            "Emri,Shuma,Data,Shenim\n"
            "\"Arta, sh.p.k.\",1250.5,2024-03-01,\"He said \"\"hi\"\"\"\n"
            "Çelësi – ш €,-7,,  padded  \n"
            ",,,\n"
            "Last,0.125,,x\n");
  // Comma-separated UTF-8 from line 1, dates and other special numbers detected.
  convert({"--infilter=CSV:44,34,76,1,,0,false,true", "--convert-to", "xlsx"}, "table.csv", "out");
  const QList<XlsxRows> sheets = readXlsxSheets(readFile(path("out/table.xlsx")));
  ASSERT_EQ(sheets.size(), 1);
  const XlsxRows& rows = sheets[0];
  ASSERT_EQ(rows.size(), 4) << show(rows);
  ASSERT_EQ(rows[1].size(), 4) << show(rows);
  EXPECT_EQ(xlsxSerialDate(rows[1][2]), QDate(2024, 3, 1)) << rows[1][2].toStdString();
  EXPECT_EQ(show(rows), show({{"Emri", "Shuma", "Data", "Shenim"},
                              {"Arta, sh.p.k.", "1250.5", rows[1][2], "He said \"hi\""},
                              {"Çelësi – ш €", "-7", "", "padded"},
                              {"Last", "0.125", "", "x"}}));

  // The same workbook through the import path: captions found by folding,
  // numbers and the date as users' spreadsheets hold them.
  const ImportedTable table = readTable(readFile(path("out/table.xlsx")), QStringLiteral("table.xlsx"));
  ASSERT_EQ(table.rows.size(), 3);
  const std::optional<int> amount = table.column({QStringLiteral("shuma")});
  const std::optional<int> day = table.column({QStringLiteral("data")});
  ASSERT_TRUE(amount && day);
  EXPECT_EQ(parseImportedNumber(table.rows[0].value(*amount)), 1250.5);
  EXPECT_EQ(parseImportedNumber(table.rows[1].value(*amount)), -7);
  EXPECT_EQ(parseImportedDate(table.rows[0].value(*day)), QDate(2024, 3, 1));
  EXPECT_EQ(table.rows[2].value(0), "Last");
}

}  // namespace vt
