// The tax office's four books as their workbooks, opened by LibreOffice and
// by openpyxl: LibreOffice writes each back as semicolon CSV with decimal
// commas, which must be our own CSV byte for byte; openpyxl reports the
// sheet's name, merges, widths and the style of every cell. Needs soffice
// and python3 with openpyxl (scripts/setup installs both).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <iostream>

#include "features/vat/domain/atk_books.h"
#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_names.h"

namespace vt {
namespace {

InvoiceLine line(double price, VatRate rate, const QString& account = {}, std::optional<QString> itemId = {}) {
  InvoiceLine result;
  result.description = "x";
  result.quantity = 1;
  result.unitPrice = price;
  result.vatRate = rate;
  result.account = account;
  result.itemId = std::move(itemId);
  return result;
}

Invoice invoice(InvoiceKind kind, const QString& number, const QString& partnerId, const QString& partnerName,
                std::vector<InvoiceLine> lines, bool reverseCharge = false) {
  Invoice result;
  result.kind = kind;
  result.number = number;
  result.supplierNumber = kind == InvoiceKind::purchase ? "F-" + number : QString();
  result.partnerId = partnerId;
  result.partnerName = partnerName;
  result.date = QDate(2025, 3, 5);
  result.status = InvoiceStatus::issued;
  result.reverseCharge = reverseCharge;
  result.lines = std::move(lines);
  return result;
}

Partner partner(const QString& id, const QString& country, const QString& nui = {}) {
  Partner result;
  result.id = id;
  result.name = id;
  result.country = country;
  result.nui = nui;
  result.vatNumber = nui.isEmpty() ? QString() : "330" + nui;
  return result;
}

struct Book {
  QString file;
  XlsxSheet sheet;
};

// The four books over a month whose names need quoting in CSV and whose
// amounts are negative, fractional and zero; and an empty purchase book,
// whose short placeholder row the spreadsheet pads to the sheet's width.
QList<Book> books() {
  const AtkBooks::Partners partners{{"home", partner("home", "Kosovë", "810123456")},
                                    {"abroad", partner("abroad", "Shqipëri")}};
  const AtkBooks::Items items{{"goods", Item{.id = "goods", .isService = false}}};
  const QList<Invoice> purchases{
      invoice(InvoiceKind::purchase, "1", "home", "Çelësi; \"Arta\" sh.p.k.",
              {line(100, VatRate::standard), line(12.5, VatRate::reduced), line(-0.5, VatRate::standard, "0200")}),
      invoice(InvoiceKind::purchase, "2", "abroad", "Tirana Trade", {line(250, VatRate::standard)}, true),
      invoice(InvoiceKind::purchase, "3", "abroad", "Durrës Import",
              {line(40, VatRate::zero, "1300", "goods"), line(0, VatRate::standard)}),
  };
  const QList<Invoice> sales{
      invoice(InvoiceKind::sale, "S-1", "home", "Çelësi; \"Arta\" sh.p.k.",
              {line(1000, VatRate::standard), line(100, VatRate::reduced), line(7, VatRate::exempt)}),
      invoice(InvoiceKind::sale, "S-2", "abroad", "Tirana\nTrade", {line(300, VatRate::zero, {}, "goods")}),
      invoice(InvoiceKind::sale, "S-3", "", "Blerës pa kartelë", {line(0.05, VatRate::standard)}),
  };
  return {
      {"purchases.xlsx", AtkBooks::purchaseBook(partners, purchases)},
      {"sales.xlsx", AtkBooks::salesBook(items, partners, purchases, sales)},
      {"simple-purchases.xlsx", AtkBooks::purchaseBookSimple(items, partners, purchases)},
      {"simple-sales.xlsx", AtkBooks::salesBookSimple(items, partners, sales)},
      {"empty-purchases.xlsx", AtkBooks::purchaseBook({}, {})},
  };
}

// The sheet with every row as wide as its widest, as a spreadsheet program
// writes a sheet's used range.
XlsxSheet padded(XlsxSheet sheet) {
  qsizetype width = 0;
  for (const QVariantList& row : sheet.rows) width = std::max(width, row.size());
  for (QVariantList& row : sheet.rows) row.resize(width);
  return sheet;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// openpyxl's view of a workbook's first sheet.
constexpr const char* kOpenpyxlScript = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = []
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None:
            continue
        cells.append([cell.coordinate, cell.value, cell.number_format, bool(cell.font.b),
                      cell.alignment.horizontal or "", bool(cell.alignment.wrap_text)])
widths = {}
for key, dimension in sheet.column_dimensions.items():
    if dimension.customWidth:
        for column in range(dimension.min, dimension.max + 1):
            widths[str(column)] = dimension.width
print(json.dumps({"sheets": book.sheetnames, "merges": sorted(str(r) for r in sheet.merged_cells.ranges),
                  "widths": widths, "cells": cells}, ensure_ascii=False))
)";

class AtkBooksOffice : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    QDir(folder_.path()).mkpath("home");
  }

  QString path(const QString& name) const { return folder_.filePath(name); }

  void writeFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // LibreOffice converts the files into the folder `out`, with a private
  // home and profile; a start that crashes while building the profile is
  // tried once more.
  void convert(const QStringList& options, const QStringList& inputs, const QString& out) const {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice.isEmpty()) << "soffice not found: run scripts/setup, or leave these tests out with -LE external";
    QStringList files;
    for (const QString& input : inputs) files << path(input);
    for (int attempt = 1;; ++attempt) {
      const QString profile = path("profile-" + QString::number(attempt));
      QProcess office;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.insert("HOME", path("home"));
      // A locale with decimal commas, as the tax office's portal reads them.
      environment.insert("LC_ALL", "de_DE.UTF-8");
      office.setProcessEnvironment(environment);
      office.setProcessChannelMode(QProcess::MergedChannels);
      office.start(soffice, QStringList{"--headless", "--norestore", "--nolockcheck",
                                        "-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString()} +
                                options + QStringList{"--outdir", path(out)} + files);
      ASSERT_TRUE(office.waitForFinished(300000)) << "soffice did not finish";
      const QString output = QString::fromLocal8Bit(office.readAll());
      const bool crashed = office.exitStatus() == QProcess::CrashExit || office.exitCode() >= 128;
      if (crashed && attempt == 1) {
        std::cerr << "soffice crashed (exit " << office.exitCode() << "); trying again:\n" << output.toStdString();
        continue;
      }
      ASSERT_EQ(office.exitCode(), 0) << output.toStdString();
      return;
    }
  }

  // A python3 that has openpyxl: the system's first, where the package
  // installs, then the one on the path.
  static QString python() {
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
      if (candidate.isEmpty()) continue;
      QProcess probe;
      probe.start(candidate, {"-c", "import openpyxl"});
      if (probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return candidate;
    }
    return {};
  }

  QTemporaryDir folder_;
};

TEST_F(AtkBooksOffice, LibreOfficeWritesEveryCellBackAsOurCsv) {
  QStringList files;
  for (const Book& book : books()) {
    writeFile(book.file, buildXlsx({book.sheet}));
    files << book.file;
  }
  // Semicolons, double quotes as text delimiter, UTF-8, cells as shown.
  convert({"--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,true,false,false,-1"}, files,
          "csv");
  for (const Book& book : books()) {
    SCOPED_TRACE(book.file.toStdString());
    const QString written = path("csv/" + book.file.chopped(5) + "-Sheet1.csv");
    const QByteArray office = readFile(written);
    ASSERT_FALSE(office.isEmpty()) << "files written: "
                                   << QDir(path("csv")).entryList(QDir::Files).join(", ").toStdString();
    EXPECT_EQ(office.toStdString(), AtkBooks::toCsv(padded(book.sheet)).toUtf8().toStdString());
  }
  // Our own file differs from the padded sheet only where the placeholder
  // row keeps its six fields, and leads with the byte-order mark.
  const XlsxSheet empty = AtkBooks::purchaseBook({}, {});
  EXPECT_TRUE(AtkBooks::csvFileBytes(empty).endsWith("\n1;;;;0;\n"));
  EXPECT_TRUE(readFile(path("csv/empty-purchases-Sheet1.csv")).endsWith("\n1;;;;0" + QByteArray(24, ';') + "\n"));
}

TEST_F(AtkBooksOffice, LibreOfficeReadsOurCsvBackAsTheBooksRows) {
  const AtkBooks::Partners partners{{"home", partner("home", "Kosovë", "810123456")}};
  const QList<Invoice> purchases{
      invoice(InvoiceKind::purchase, "1", "home", "Nova\rTrade", {line(100, VatRate::standard)}),
      invoice(InvoiceKind::purchase, "2", "home", "Arta\r\nsh.p.k.; \"Drini\"", {line(12.5, VatRate::reduced)}),
      invoice(InvoiceKind::purchase, "3", "home", "=1+2", {line(7, VatRate::standard)}),
  };
  const XlsxSheet sheet = AtkBooks::purchaseBook(partners, purchases);
  writeFile("books.csv", AtkBooks::purchaseBookCsv(partners, purchases));
  // Semicolons, double quotes, UTF-8, every column as text (so that dates
  // and formula-like names stay as written), as the portal's users open it.
  convert({"--infilter=CSV:59,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2/8/2/9/2/10/2/11/2/12/2/13/2/14/2/15/2/16/2/17/2/18/2/19/2/20/2/21/2/22/2/23/2/24/2/25/2/26/2/27/2/28/2/29/2/30/2", "--convert-to", "xlsx"}, {"books.csv"}, "xlsx");
  const QList<XlsxRows> read = readXlsxSheets(readFile(path("xlsx/books.xlsx")));
  ASSERT_EQ(read.size(), 1);
  ASSERT_EQ(read[0].size(), sheet.rows.size()) << "a line break inside a name splits no row";
  for (qsizetype r = 3; r < sheet.rows.size(); ++r) {
    SCOPED_TRACE(r);
    // The spreadsheet keeps a line break inside a cell as a line feed.
    QString name = sheet.rows[r][3].toString();
    name.replace("\r\n", "\n").replace('\r', '\n');
    EXPECT_EQ(read[0][r].mid(1, 4), QStringList({sheet.rows[r][1].toString(), sheet.rows[r][2].toString(), name,
                                                 sheet.rows[r][4].toString()}));
  }
}

TEST_F(AtkBooksOffice, OpenpyxlReadsTheLayoutAndTheStyleOfEveryCell) {
  const QString interpreter = python();
  ASSERT_FALSE(interpreter.isEmpty()) << "python3 with openpyxl not found: run scripts/setup";
  writeFile("read.py", kOpenpyxlScript);
  for (const Book& book : books()) {
    SCOPED_TRACE(book.file.toStdString());
    writeFile(book.file, buildXlsx({book.sheet}));
    QProcess reader;
    reader.start(interpreter, {path("read.py"), path(book.file)});
    ASSERT_TRUE(reader.waitForFinished(120000));
    const QByteArray output = reader.readAllStandardOutput();
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(output).object();

    EXPECT_EQ(read["sheets"].toArray(), QJsonArray({"Sheet1"}));
    QStringList merges = book.sheet.merges;
    merges.sort();
    QStringList readMerges;
    for (const QJsonValue& merge : read["merges"].toArray()) readMerges << merge.toString();
    EXPECT_EQ(readMerges, merges);
    QMap<int, double> widths;
    const QJsonObject readWidths = read["widths"].toObject();
    for (auto it = readWidths.begin(); it != readWidths.end(); ++it) widths.insert(it.key().toInt(), it.value().toDouble());
    EXPECT_EQ(widths, book.sheet.colWidths);

    // Every cell we wrote, and no other, with its value and style.
    QMap<QString, QJsonArray> cells;
    for (const QJsonValue& cell : read["cells"].toArray()) cells.insert(cell[0].toString(), cell.toArray());
    int expectedCells = 0;
    for (qsizetype r = 0; r < book.sheet.rows.size(); ++r) {
      const QVariantList& row = book.sheet.rows[r];
      for (qsizetype c = 0; c < row.size(); ++c) {
        const QVariant& value = row[c];
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) continue;
        ++expectedCells;
        const QString name = xlsxColumnLetters(static_cast<int>(c + 1)) + QString::number(r + 1);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(cells.contains(name));
        const QJsonArray cell = cells[name];
        const bool header = r < book.sheet.headerRows;
        const bool text = value.typeId() == QMetaType::QString;
        if (text) {
          EXPECT_EQ(cell[1].toString(), value.toString());
        } else {
          EXPECT_DOUBLE_EQ(cell[1].toDouble(), value.toDouble());
        }
        const QString format = header || text ? "General" : value.typeId() == QMetaType::Double ? "0.00" : "0";
        EXPECT_EQ(cell[2].toString(), format);
        EXPECT_EQ(cell[3].toBool(), header);
        EXPECT_EQ(cell[4].toString(), header ? "center" : "");
        EXPECT_EQ(cell[5].toBool(), header);
      }
    }
    EXPECT_EQ(cells.size(), expectedCells);
  }
}

}  // namespace
}  // namespace vt
