// The cards' files as other programs read them: every tab's workbook with
// openpyxl (column widths, the header row) and saved again by LibreOffice
// (rows and totals back as written), its CSV opened by LibreOffice, and the
// table and statement PDFs with the poppler tools (Inter embedded, the rows'
// text with "–" for zero, the "n/N" footers, the page format and count), as
// is the statements page's PDF of a statement computed from the books and of
// its trial balance.
// Needs soffice, python3 with openpyxl and poppler-utils (scripts/setup).

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "features/reports/domain/cards.h"
#include "features/reports/domain/financial_statements.h"
#include "features/reports/presentation/card_tables.h"
#include "features/reports/presentation/statement_views.h"
#include "features/reports/presentation/statements_pdf.h"
#include "features/reports/presentation/table_pdf.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/utils/xlsx.h"

namespace vt {
namespace {

// Dumps the first sheet as JSON: each cell's value and boldness row by row, and the widths keyed
// by column letter, the form columnLetter rebuilds. json.dumps escapes everything outside ASCII by
// default, so the output does not depend on the console's encoding. It raises on a datetime, so a
// cell that openpyxl reads as a date would fail the run.
constexpr const char* kReader = R"(
import json, sys
import openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[{"value": c.value, "bold": bool(c.font and c.font.b)} for c in row] for row in sheet.iter_rows()]
widths = {k: d.width for k, d in sheet.column_dimensions.items()}
print(json.dumps({"rows": rows, "widths": widths}))
)";

const AppL10nEn kEn;
// pdfinfo rounds the A4 sizes to whole points or not, by version.
const QRegularExpression kPortrait("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts");
const QRegularExpression kLandscape("Page size:\\s+842(\\.\\d+)? x 595(\\.\\d+)? pts");

// Takes a zero-based index and holds for the single letters only: 0 gives "A" and 25 gives "Z",
// while 26 would run past the alphabet.
QString columnLetter(int index) { return QString(QChar(u'A' + index)); }

// Gives a table value the text it should have once a workbook has been read back, so that bodyOf
// can be compared with throughOffice string by string. Null becomes an empty cell and a date its
// dotted day-first form.
QString shown(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDate) return value.toDate().toString("dd.MM.yyyy");
  // Fifteen significant digits hide the noise of binary fractions and leave no trailing zeros:
  // 118.0 gives "118", and 0.1 + 0.2 gives "0.3" rather than 0.30000000000000004.
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
    return QString::number(value.toDouble(), 'g', 15);
  return value.toString();
}

// Drops empty cells at the end of each row, then empty rows at the end of the sheet. The rows must
// be shortened first, since a row of blank cells counts as empty only after that. Blanks further
// in keep their place: {"", "b", ""} becomes {"", "b"}. Both sides of a comparison pass through
// here, so padding at the edges makes no difference.
XlsxRows trimmed(XlsxRows rows) {
  for (QStringList& row : rows)
    while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
  while (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
  return rows;
}

// The body rows and the totals as a reader gives them back.
XlsxRows bodyOf(const ReportTable& table) {
  XlsxRows rows;
  QList<QVariantList> all = table.rows;
  // The totals are optional and follow the body as one more row, which is where the read-back
  // sheet is expected to have them.
  if (table.totals) all.append(*table.totals);
  for (const QVariantList& row : all) {
    QStringList cells;
    for (const QVariant& cell : row) cells << shown(cell);
    rows << cells;
  }
  return trimmed(rows);
}

// One table per tab, from a small company's journal and documents.
QList<std::pair<QString, ReportTable>> everyTab() {
  const Period year = Period::ofYear(2025);
  const QString period = periodText(year);
  // The entry balances, 118 against 100 + 18, and falls inside the year. It stands before the
  // older opening entry in the journal, so the cards get their input out of date order.
  JournalEntry sale{.date = QDate(2025, 3, 1),
                    .description = "Shitje S-1",
                    .lines = {debitLine("1200", 118), creditLine("7000", 100), creditLine("2610", 18)},
                    .number = 4};
  // Dated the day before the period begins, so the journal also holds a posting older than the
  // year the tables ask for.
  JournalEntry opening{.date = QDate(2024, 12, 31), .lines = {debitLine("1100", 500), creditLine("3000", 500)}};
  const QList<JournalEntry> journal{sale, opening};
  Invoice invoice;
  invoice.number = "S-1";
  invoice.partnerId = "p1";
  invoice.partnerName = "Alfa";
  invoice.date = QDate(2025, 3, 1);
  invoice.status = InvoiceStatus::issued;
  // Four at 25 make the 100 that the sale entry credits to 7000. The item id "i1" ties this line
  // to the item below, which the item, margin and shortage tables are built from.
  invoice.lines.push_back(InvoiceLine{.itemId = "i1", .description = "Kafe", .quantity = 4, .unitPrice = 25, .batch = "L1"});
  invoice.payments.push_back(Payment{.date = QDate(2025, 3, 5), .amount = 50, .method = "cash", .reference = "R-1"});
  const QList<Invoice> invoices{invoice};
  // The negative stock gives the shortages table an item that is short.
  const Item item{.id = "i1", .name = "Kafe", .code = "K1", .purchasePrice = 20, .tracksStock = true, .stock = -2};

  QList<std::pair<QString, ReportTable>> tables;
  tables.append({"generalLedger", generalLedgerTable(kEn, period, Cards::generalLedger(journal, year.from, year.to))});
  tables.append({"account", accountCardTable(kEn, "Account card 1200", period, Cards::account(journal, "1200", year.from, year.to))});
  tables.append({"partner", financialCardTable(kEn, "Customer financial card · Alfa", period,
                                               Cards::partner(invoices, "p1", year.from, year.to))});
  tables.append({"item", itemCardTable(kEn, "Item card · Kafe", period, ItemCard::of(item, invoices, year.from, year.to))});
  tables.append({"margin", marginTable(kEn, "Margin per item", period, ItemMargin::compute({item}, invoices, year.from, year.to))});
  tables.append({"salesDetail", detailTable(kEn, "Detailed sales", period,
                                            DetailLine::of(invoices, year.from, year.to, InvoiceKind::sale), InvoiceKind::sale)});
  tables.append({"shortages", shortagesTable(kEn, "Stock shortages", period, StockShortage::of({item}, invoices, year.from, year.to))});
  return tables;
}

// Each test gets a fixture object of its own, and so a fresh temporary folder holding its input
// files, the LibreOffice profile and the converted workbooks. The folder is removed with the
// object, so nothing carries over from one test to the next.
class CardFilesOffice : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

  // Returns the full path, ready to hand to an outside program. The file is closed as the method
  // returns, so its bytes are on disk before that program starts. The check is an EXPECT because
  // gtest's ASSERT macros work only in functions that return void.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Runs a program to its end and returns its standard output as UTF-8 text. Errors are kept apart
  // from it, so a warning cannot spoil the JSON or the text being parsed. A failure is recorded
  // and gives an empty string; the caller goes on, and its own checks then fail as well.
  QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder_.filePath("home"));
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished is also false when the program never started, so a missing tool ends here
    // just like a timeout after five minutes, a crash or a non-zero exit code.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
      ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
      return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  // `input` converted by LibreOffice to a workbook and read back.
  XlsxRows throughOffice(const QString& input, const QString& filter = {}) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    EXPECT_FALSE(soffice.isEmpty()) << "soffice not found: run scripts/setup";
    // The profile lives in the test's folder, apart from any the user has, and every conversion of
    // one test shares it. That works because run waits for each process to end before the next can
    // start.
    QStringList arguments{"--headless", "--norestore", "--nolockcheck",
                          "-env:UserInstallation=" + QUrl::fromLocalFile(folder_.filePath("profile")).toString()};
    // Only the CSV needs to be told how to be read; for a workbook the filter stays empty and
    // LibreOffice recognises the format itself.
    if (!filter.isEmpty()) arguments << "--infilter=" + filter;
    arguments << "--convert-to" << "xlsx" << "--outdir" << folder_.filePath("saved") << input;
    run(soffice, arguments);
    // The result is named after the input with only its last suffix replaced. A tab's .xlsx and
    // .csv therefore both end up as the same file under "saved", and each result has to be read
    // before the next conversion, as happens here.
    QFile saved(folder_.filePath("saved/" + QFileInfo(input).completeBaseName() + ".xlsx"));
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << "not converted: " << input.toStdString();
    const QList<XlsxRows> sheets = readXlsxSheets(saved.readAll());
    return sheets.isEmpty() ? XlsxRows{} : trimmed(sheets[0]);
  }

  QTemporaryDir folder_;
};

TEST_F(CardFilesOffice, EveryTabsWorkbookAndCsvReadBackAsWritten) {
  const QString python = QFileInfo::exists("/usr/bin/python3") ? QString("/usr/bin/python3")
                                                               : QStandardPaths::findExecutable("python3");
  for (const auto& [name, table] : everyTab()) {
    const QString xlsx = write(name + ".xlsx", table.toXlsx());
    const QJsonObject read = QJsonDocument::fromJson(run(python, {"-c", kReader, xlsx}).toUtf8()).object();
    const QJsonArray rows = read["rows"].toArray();
    // The zero-based index of the label row: 2 without a subtitle and 3 with one, as the subtitle
    // takes a row of its own above the labels.
    const int header = table.subtitle.isEmpty() ? 2 : 3;
    // Stops before the label row is indexed; a reader that failed gives no rows at all and ends
    // here.
    ASSERT_GT(rows.size(), header) << name.toStdString();
    const QJsonArray labels = rows[header].toArray();
    ASSERT_EQ(labels.size(), table.columns.size()) << name.toStdString();
    for (int c = 0; c < table.columns.size(); ++c) {
      EXPECT_EQ(labels[c].toObject()["value"].toString(), table.columns[c].label) << name.toStdString();
      EXPECT_TRUE(labels[c].toObject()["bold"].toBool()) << name.toStdString() << c;
      EXPECT_DOUBLE_EQ(read["widths"].toObject()[columnLetter(c)].toDouble(), table.columns[c].widthOrDefault())
          << name.toStdString() << c;
    }

    // An empty row may not come back; the rows follow the labels.
    QStringList labelTexts;
    for (const ReportColumn& column : table.columns) labelTexts << column.label;
    const XlsxRows back = throughOffice(xlsx);
    // The label row is found by its content, not by the index used above, because a dropped empty
    // row would shift it. The whole row must match, and everything after it is compared with the
    // body and totals.
    const qsizetype labelsAt = back.indexOf(labelTexts);
    ASSERT_GE(labelsAt, 0) << name.toStdString();
    EXPECT_EQ(back.mid(labelsAt + 1), bodyOf(table)) << name.toStdString();

    // The CSV, read with its separator and encoding: the labels, then the
    // rows with their decimal commas.
    const QString csv = write(name + ".csv", table.toCsv());
    const XlsxRows fromCsv = throughOffice(csv, "CSV:59,34,76,1");
    // The one extra row is the labels, so the CSV carries no title or subtitle above them. Only
    // the row count and the labels are compared for it; the values themselves are checked through
    // the workbook.
    ASSERT_EQ(fromCsv.size(), bodyOf(table).size() + 1) << name.toStdString();
    EXPECT_EQ(fromCsv[0], QStringList([&] {
                QStringList out;
                for (const ReportColumn& column : table.columns) out << column.label;
                return out;
              }()))
        << name.toStdString();
  }
}

TEST_F(CardFilesOffice, TablePdfsEmbedInterShowDashesForZeroAndCountTheirPages) {
  QList<CardLine> lines;
  // Lines alternate between a debit and a credit of 10, so each has a zero on one side and the
  // totals are 50,000 each. The dates wrap after 365 lines: the line with i = 365 is back on 1
  // January.
  for (int i = 0; i < 10000; ++i) {
    CardLine line;
    line.date = QDate(2025, 1, 1).addDays(i % 365);
    line.document = "#" + QString::number(i + 1);
    line.description = "Rreshti " + QString::number(i + 1);
    line.debit = i % 2 == 0 ? 10 : 0;
    line.credit = i % 2 == 0 ? 0 : 10;
    lines.append(line);
  }
  const CardStatement card = CardStatement::run(lines, 0);
  const Company company{.name = "Example Co.", .nui = "810000001", .city = "Prizren"};
  const ReportTable account = accountCardTable(kEn, "Account card 1200", "01.01.2025 – 31.12.2025", card);
  const QString portrait = write("account.pdf", TablePdf::render(account, company, "Vantorel · generated 01.01.2026"));

  // pdffonts prints a heading and a rule before the fonts, which mid(2) skips.
  const QStringList fonts = run("pdffonts", {portrait}).split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& font : fonts) {
    const QStringList columns = font.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7);
    EXPECT_TRUE(columns[0].contains("Inter")) << font.toStdString();
    // Counted from the end because a font type such as "CID TrueType" has a space and shifts the
    // columns from the left. The last five are embedded, subset, unicode and the two numbers of
    // the object ID, so size - 5 is the embedded flag.
    EXPECT_EQ(columns[columns.size() - 5], "yes") << font.toStdString();
  }
  const QString info = run("pdfinfo", {portrait});
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch());
  const int count = pages.captured(1).toInt();
  EXPECT_GT(count, 100);
  EXPECT_TRUE(info.contains(kPortrait)) << info.toStdString();
  const QString first = run("pdftotext", {"-f", "1", "-l", "1", "-layout", "-enc", "UTF-8", portrait, "-"});
  EXPECT_TRUE(first.contains("ACCOUNT CARD 1200"));
  EXPECT_TRUE(first.contains("NUI 810000001 · Prizren"));
  // The space at the end keeps "Rreshti 10" from passing for the first line.
  EXPECT_TRUE(first.contains("Rreshti 1 "));
  EXPECT_TRUE(first.contains("–")) << "the opening of 0";
  EXPECT_TRUE(first.contains("1/" + QString::number(count)));
  const QString last = run("pdftotext", {"-f", QString::number(count), "-l", QString::number(count), "-enc", "UTF-8",
                                         portrait, "-"});
  EXPECT_TRUE(last.contains(QString::number(count) + "/" + QString::number(count)));
  EXPECT_TRUE(last.contains("Vantorel · generated 01.01.2026"));

  // One column more than the portrait table above is enough to turn the page to landscape. The new
  // column needs a cell in every row and in the totals as well, so that they stay as wide as the
  // column list; totals must be set for this.
  ReportTable seven = account;
  seven.columns.append({"Extra", ColumnKind::text, 10});
  for (QVariantList& row : seven.rows) row.append(QString());
  seven.totals->append(QString());
  // Five rows fit on one page, which the page count and the "1/1" footer below rely on.
  seven.rows = seven.rows.mid(0, 5);
  const QString landscape = write("seven.pdf", TablePdf::render(seven, company, "note"));
  const QString wide = run("pdfinfo", {landscape});
  EXPECT_TRUE(wide.contains(kLandscape)) << wide.toStdString();
  // The line break after the 1 rules out counts such as 10 or 12.
  EXPECT_TRUE(wide.contains(QRegularExpression("Pages:\\s+1\\n")));
  EXPECT_TRUE(run("pdftotext", {"-enc", "UTF-8", landscape, "-"}).contains("1/1"));
}

TEST_F(CardFilesOffice, StatementPdfPrintsEveryLevel) {
  const Company company{.name = "Example Co.", .city = "Prizren"};
  // The last number of a row picks how it is printed. The rows with 3 are headings, in capitals
  // and without amounts, which the 99s of the last row prove by not showing up. The negative zero
  // must print as the same dash as a plain zero.
  const QList<StatementPrintRow> rows{{"Të hyrat", 0, 0, 3},          {"Shitjet", 1000, 800, 2},
                                      {"Të hyrat e tjera", 0, -0.0, 2}, {"Gjithsej të hyrat", 1000, 800, 1},
                                      {"", 0, 0, 4},                    {"Fitimi neto", 250.5, 0, 0},
                                      {"Heading with amounts", 99, 99, 3}};
  const QString path = write("statement.pdf", StatementsPdf::render(company, "2025", "Vantorel", "2024", rows, "Income statement"));
  const QString text = run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
  EXPECT_TRUE(text.contains("INCOME STATEMENT"));
  EXPECT_TRUE(text.contains("TË HYRAT"));
  EXPECT_TRUE(text.contains("HEADING WITH AMOUNTS"));
  // Searches the whole page, so no other amount, year or label given to this PDF may contain "99".
  EXPECT_FALSE(text.contains("99"));
  EXPECT_TRUE(text.contains(QRegularExpression("Të hyrat e tjera\\s+–\\s+–")));
  EXPECT_TRUE(text.contains(QRegularExpression("Fitimi neto\\s+250,50\\D*–")));
  EXPECT_TRUE(text.contains("1/1"));
  EXPECT_TRUE(run("pdfinfo", {path}).contains(kPortrait));
}

TEST_F(CardFilesOffice, TheStatementPdfOfTheBooksEmbedsInterAndPrintsItsRows) {
  // Builds a balanced entry of two lines, with the same amount on the debit account and on the
  // credit account.
  const auto move = [](QDate date, const char* debit, const char* credit, double amount) {
    return JournalEntry{.companyId = "c",
                        .date = date,
                        .lines = {JournalLine{debit, amount, 0, {}, {}}, JournalLine{credit, 0, amount, {}, {}}}};
  };
  // Capital paid in and a sale, both into cash.
  const Balances balances({move({2025, 2, 1}, "1000", "3000", 4550), move({2025, 3, 1}, "1100", "7000", 1234.56)});
  const FinancialStatements::All all = FinancialStatements::all(balances, Period::ofYear(2025));
  // The comparison off, as the page prints it: the previous column all zeros.
  QList<StatementPrintRow> rows = builtInRows(kEn, all.balance, "bs");
  for (StatementPrintRow& row : rows) row.previous = 0;
  const Company company{.name = "Example Co.", .nui = "810000001", .city = "Prizren"};
  const QString path = write("t_Statement_of_financial_position-Example_Co_.pdf",
                             StatementsPdf::render(company, "31.12.2025", "Vantorel", "", rows,
                                                   "Statement of financial position"));

  const QStringList fonts = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& font : fonts) {
    const QStringList columns = font.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7);
    EXPECT_TRUE(columns[0].contains("Inter")) << font.toStdString();
    EXPECT_EQ(columns[columns.size() - 5], "yes") << font.toStdString();
  }
  const QString text = run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
  EXPECT_TRUE(text.contains("STATEMENT OF FINANCIAL POSITION"));
  EXPECT_TRUE(text.contains("CURRENT ASSETS"));
  // The 4,550 on 1000 and the 1,234.56 on 1100 come together in one row: 5,784.56, printed with a
  // dot for thousands and a comma for decimals. \D* lets anything but digits stand before the dash
  // of the zeroed previous column.
  EXPECT_TRUE(text.contains(QRegularExpression("Cash and cash equivalents\\s+5\\.784,56\\D*–"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Share capital\\s+4\\.550,00\\D*–"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Total non-current assets\\s+–\\s+–"))) << text.toStdString();
  const QString info = run("pdfinfo", {path});
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pages.hasMatch());
  // The page total in the footer must agree with the count pdfinfo reads from the file itself.
  EXPECT_TRUE(text.contains("1/" + pages.captured(1)));
}

// The trial balance's PDF from books posting to a code outside the chart:
// the code has its row, and the two totals agree.
TEST_F(CardFilesOffice, TheTrialBalancePdfPrintsACodeOutsideTheChartAndBalances) {
  const auto move = [](QDate date, const char* debit, const char* credit, double amount) {
    return JournalEntry{.companyId = "c",
                        .date = date,
                        .lines = {JournalLine{debit, amount, 0, {}, {}}, JournalLine{credit, 0, amount, {}, {}}}};
  };
  // Account 1000 takes 100.50 and gives up 40, leaving 60.50 in debit. With the 40 on 5110 the
  // debits come to 100.50, equal to the credit on 7000, and the Total row must show that figure
  // twice.
  const Balances balances({move({2025, 3, 1}, "1000", "7000", 100.5), move({2025, 3, 2}, "5110", "1000", 40)});
  const QDate day(2025, 12, 31);
  const Company company{.name = "Example Co.", .nui = "810000001", .city = "Prizren"};
  const QString path = write("Trial_balance-Example_Co_.pdf",
                             TablePdf::render(trialBalanceTable(kEn, trialBalanceRows(balances, day), day), company,
                                              "Vantorel"));
  const QString text = run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
  EXPECT_TRUE(text.contains("TRIAL BALANCE")) << text.toStdString();
  EXPECT_TRUE(text.contains("31.12.2025")) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("1000 Arka\\s+60,50"))) << text.toStdString();
  // The amount comes straight after the code, with only space between: a code outside the chart
  // has no name to print, unlike "1000 Arka" above.
  EXPECT_TRUE(text.contains(QRegularExpression("\\n\\s*5110\\s+40,00"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("7000 [^\\n]*\\s+100,50"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Total\\s+100,50\\D+100,50"))) << text.toStdString();
  EXPECT_TRUE(run("pdfinfo", {path}).contains(kPortrait));
}

}  // namespace
}  // namespace vt
